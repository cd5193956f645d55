#include "platform/boot.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/datadir.h"
#include "platform/dos.h"
#include "platform/font_files.h"
#include "platform/internal.h"
#include "platform/settings.h"

namespace pc {

namespace {

std::string program_dir;
bool fresh_run = false;

bool env_is(const char* name, const char* value)
{
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

[[noreturn]] void fatal(const char* message)
{
    std::fprintf(stderr, "tellora: %s\n", message);
    std::_Exit(2);
}

// Starts the display process beside the programs and waits until its window
// is open (or it says there is none).
void start_display(machine& m, int machine_fd)
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        fatal(
            "there is no display here (neither X11 nor Wayland); set TELLORA_DISPLAY=headless to run without a window");
    int run_pipe[2];
    if (::pipe(run_pipe) != 0) fatal("cannot create the run's pipe");
    std::string display = exe_dir() + "/tellora-display";
    if (::access(display.c_str(), X_OK) != 0)
        fatal("the display program tellora-display is missing beside the programs");
    m.display_state.store(display_starting);
    pid_t pid = ::fork();
    if (pid < 0) fatal("cannot start the display");
    if (pid == 0) {
        ::close(run_pipe[1]);
        ::setsid();
        std::string a = std::to_string(machine_fd), b = std::to_string(run_pipe[0]);
        ::execl(display.c_str(), "tellora-display", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(run_pipe[0]);
    ::setenv("TELLORA_RUN_FD", std::to_string(run_pipe[1]).c_str(), 1);
    m.display_pid.store(pid);
    for (int i = 0; i < 3000; ++i) {
        std::uint32_t s = m.display_state.load();
        if (s == display_ready) return;
        if (s == display_failed) break;
        if (::waitpid(pid, nullptr, WNOHANG) == pid) break; // it ended before its window opened
        timespec ts{0, 5 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    fatal("the window could not be opened (no usable X11 or Wayland display); set TELLORA_DISPLAY=headless to run "
          "without a window");
}

// TELLORA_KEYS and TELLORA_JOURNAL name files relative to where the run was
// started; the programs work in the data directory, so the names become
// absolute once, before the first change of directory, and carry across
// every exec as they are. The starting directory itself is kept for the
// script's shots and text screens.
void make_run_paths_absolute()
{
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return;
    ::setenv(start_dir_variable, cwd, 1);
    for (const char* var : {"TELLORA_KEYS", "TELLORA_JOURNAL"}) {
        const char* v = std::getenv(var);
        if (!v || !*v || v[0] == '/') continue;
        ::setenv(var, (std::string(cwd) + "/" + v).c_str(), 1);
    }
}

void new_run()
{
    if (std::string e = run_setting_error(); !e.empty()) fatal(e.c_str());
    int fd = create_machine_fd();
    machine* m = fd >= 0 ? map_machine(fd) : nullptr;
    if (!m) fatal("cannot create the machine's memory");
    init_machine(*m);
    attach_machine(m);
    m->run_start_ns = monotonic_ns();
    m->virtual_clock = env_is("TELLORA_CLOCK", "virtual") ? 1 : 0;
    std::int64_t epoch = 0;
    if (const char* t = std::getenv("TELLORA_TIME"); t && *t) { // empty: not set
        if (!parse_calendar_time(t, epoch))
            fatal("TELLORA_TIME must be a date and time from 1980 to 2107 written as 2026-12-22T01:30:00");
        m->calendar_is_local = 0;
    } else if (m->virtual_clock) {
        parse_calendar_time("1993-01-01T08:00:00", epoch);
    } else {
        epoch = static_cast<std::int64_t>(::time(nullptr));
        m->calendar_is_local = 1;
    }
    m->epoch_at_start = epoch;
    ::setenv("TELLORA_MACHINE_FD", std::to_string(fd).c_str(), 1);
    make_run_paths_absolute();
    ::unsetenv("TELLORA_SCRIPT_FD"); // a new run reads its own script
    fresh_run = true;
    open_journal();
    load_script();
    if (!enter_data_dir()) fatal("cannot enter the data directory (see TELLORA_DATA)");
    bool headless = env_is("TELLORA_DISPLAY", "headless");
    bool no_mouse = env_is("TELLORA_MOUSE", "0");
    if (headless) {
        m->display_state.store(display_none);
        m->mouse_hardware.store(no_mouse ? 0 : 1);
    } else {
        start_display(*m, fd);
        if (no_mouse) m->mouse_hardware.store(0);
    }
}

} // namespace

std::string exe_dir()
{
    if (program_dir.empty()) {
        if (const char* b = std::getenv("TELLORA_BIN"); b && *b) {
            program_dir = b;
        } else {
            char buf[4096];
            ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
            std::string self = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string(".");
            std::size_t slash = self.rfind('/');
            program_dir = slash == std::string::npos ? "." : self.substr(0, slash);
        }
    }
    return program_dir;
}

void boot(int, char**)
{
    if (machine_attached()) return;
    // Waits end close to when they should: a run of delay(1) keeps its pace.
    ::prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
    const char* fd_text = std::getenv("TELLORA_MACHINE_FD");
    machine* m = fd_text ? map_machine(std::atoi(fd_text)) : nullptr;
    if (m && m->magic == machine_magic) {
        attach_machine(m);
        open_journal();
        load_script();
    } else {
        new_run();
        m = &the_machine();
    }
    // A click that the previous program saw pressed is over.
    if (m->mouse_click_pending.exchange(0)) m->mouse_buttons.store(0);
    m->programs.fetch_add(1);
    m->program_pid.store(static_cast<std::uint32_t>(::getpid()));
    farcoreleft(); // a far heap setting that cannot be used ends the run now
    // Headless in virtual time only a script (or the test harness) can give
    // input: without one the program would wait for ever, its clock racing.
    if (fresh_run && m->virtual_clock && m->display_state.load() == display_none && !script_active())
        fatal("a headless run in virtual time needs an input script (TELLORA_KEYS): without one no input can ever "
              "come");
    // Whatever the program reads, the fonts are whole and in place first.
    settle_font_files();
}

} // namespace pc
