// A stand-in program for the display's end-to-end test: it creates a
// machine, starts the display, shows a test picture and reports on stdout
// every keystroke and mouse button state the display delivers. It attaches
// again to the same machine after an exec of itself, as the programs of a
// run do.
//
//   display_driver DISPLAY_BINARY          first program of a run
//   (TELLORA_MACHINE_FD=N set)             a later program of the run
//
// Lines on stdin: "exec" (exec itself), "text MESSAGE" (leave with the
// message on the text screen, held), "quit" (leave), "palette I V",
// "hide" / "show" (the mouse cursor). Lines on stdout: "ready PID", "key
// SCAN CH", "buttons B X Y", "quit" (the window was closed).
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/keyboard.h"
#include "platform/machine.h"

extern char** environ;

namespace {

std::int64_t monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Sixteen colour bars over the top half, a white frame around the screen
// and a checkerboard of colours 1 and 14 in the lower left corner.
void draw_test_picture(pc::machine& m)
{
    for (int y = 0; y < pc::page_height; ++y)
        for (int x = 0; x < pc::page_width; ++x) {
            std::uint8_t c = 0;
            if (y < 175) c = static_cast<std::uint8_t>(x / 40);
            else if (x < 64 && y >= 286) c = ((x + y) & 1) != 0 ? 1 : 14;
            if (x == 0 || y == 0 || x == pc::page_width - 1 || y == pc::page_height - 1) c = 15;
            m.pages[0][y][x] = c;
            m.pages[1][y][x] = 4;
        }
    m.visual_page.store(0);
    m.video_mode.store(pc::mode_graphics);
    m.driver_reset.store(1);
    m.cursor_counter.store(0);
    m.change.fetch_add(1);
}

void show_message(pc::machine& m, const char* text)
{
    for (auto& row : m.text)
        for (auto& cell : row) cell = {' ', 0x07};
    for (int i = 0; text[i] != 0 && i < pc::text_columns; ++i)
        m.text[0][i] = {static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])), 0x07};
    m.cursor_x.store(0);
    m.cursor_y.store(1);
    m.video_mode.store(pc::mode_text);
    m.hold_text.store(1);
    m.change.fetch_add(1);
}

} // namespace

int main(int argc, char** argv)
{
    pc::machine* m = nullptr;
    if (const char* fd_text = std::getenv("TELLORA_MACHINE_FD")) {
        m = pc::map_machine(std::atoi(fd_text));
        if (m == nullptr) return 3;
    } else {
        if (argc < 2) return 3;
        int fd = pc::create_machine_fd();
        m = fd < 0 ? nullptr : pc::map_machine(fd);
        if (m == nullptr) return 3;
        pc::init_machine(*m);
        m->run_start_ns = monotonic_ns();
        int run_pipe[2];
        if (pipe(run_pipe) != 0) return 3;
        fcntl(run_pipe[0], F_SETFD, FD_CLOEXEC);
        std::string fd_arg = std::to_string(fd);
        std::string run_arg = std::to_string(run_pipe[0]);
        char* args[] = {argv[1], fd_arg.data(), run_arg.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The display's copy of the read end must survive its exec.
        posix_spawn_file_actions_adddup2(&actions, run_pipe[0], run_pipe[0]);
        m->display_state.store(pc::display_starting);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[1], &actions, nullptr, args, environ) != 0) return 3;
        close(run_pipe[0]);
        std::string env = std::to_string(fd);
        setenv("TELLORA_MACHINE_FD", env.c_str(), 1);
        while (m->display_state.load() == pc::display_starting) usleep(1000);
        if (m->display_state.load() != pc::display_ready) {
            std::printf("display failed\n");
            return 2;
        }
        draw_test_picture(*m);
    }
    m->programs.fetch_add(1);
    std::printf("ready %d\n", static_cast<int>(getpid()));
    std::fflush(stdout);

    std::uint32_t buttons = m->mouse_buttons.load();
    char line[256];
    for (;;) {
        if (m->quit.load() != 0) {
            std::printf("quit\n");
            std::fflush(stdout);
            return 0;
        }
        pc::keystroke k{};
        while (pc::take_key(*m, k)) std::printf("key %d %d\n", k.scan, k.ch);
        std::uint32_t b = m->mouse_buttons.load();
        if (b != buttons) {
            buttons = b;
            std::printf("buttons %u %d %d\n", b, m->mouse_x.load(), m->mouse_y.load());
        }
        std::fflush(stdout);
        pollfd p{0, POLLIN, 0};
        if (poll(&p, 1, 2) <= 0) continue;
        if (fgets(line, sizeof line, stdin) == nullptr) return 0;
        line[std::strcspn(line, "\n")] = 0;
        if (std::strcmp(line, "exec") == 0) {
            execv("/proc/self/exe", argv);
            return 4;
        }
        if (std::strncmp(line, "text ", 5) == 0) {
            show_message(*m, line + 5);
            return 0;
        }
        if (std::strcmp(line, "quit") == 0) return 0;
        if (std::strcmp(line, "hide") == 0) m->cursor_counter.store(-1);
        if (std::strcmp(line, "show") == 0) m->cursor_counter.store(0);
        int index = 0;
        int value = 0;
        if (std::sscanf(line, "palette %d %d", &index, &value) == 2) m->palette[index & 15].store(static_cast<std::uint8_t>(value));
        if (std::strcmp(line, "page1") == 0) m->visual_page.store(1);
    }
}
