// The desktop's part of a run: each program is a process that execs the
// next, the machine is a shared mapping whose descriptor the environment
// carries across exec, and the display is a process of its own beside them.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/results_queue.h"

namespace pc {

namespace {

std::string program_dir;
int machine_fd = -1;

[[noreturn]] void fatal(const char* message)
{
    std::fprintf(stderr, "tellora: %s\n", message);
    std::_Exit(2);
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

// Starts the display process beside the programs and waits until its window
// is open (or it says there is none).
void start_display_process(machine& m)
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

namespace backend {

void prepare_process()
{
    // Waits end close to when they should: a run of delay(1) keeps its pace.
    ::prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
}

// The class's server and the pupil's number (TELLORA_CLASSROOM...).
std::string setting_error()
{
    std::string e;
    read_classroom_settings(&e);
    return e;
}

machine* inherited_machine()
{
    const char* fd_text = std::getenv("TELLORA_MACHINE_FD");
    machine* m = fd_text ? map_machine(std::atoi(fd_text)) : nullptr;
    return m && m->magic == machine_magic ? m : nullptr;
}

bool joined_program_in_data_dir() { return true; }

machine* new_machine()
{
    machine_fd = create_machine_fd();
    return machine_fd >= 0 ? map_machine(machine_fd) : nullptr;
}

void hand_on_new_run()
{
    ::setenv("TELLORA_MACHINE_FD", std::to_string(machine_fd).c_str(), 1);
    make_run_paths_absolute();
    ::unsetenv("TELLORA_SCRIPT_FD"); // a new run reads its own script
}

void start_display(machine& m, bool headless, bool no_mouse)
{
    if (headless) {
        m.display_state.store(display_none);
        m.mouse_hardware.store(no_mouse ? 0 : 1);
    } else {
        start_display_process(m);
        if (no_mouse) m.mouse_hardware.store(0);
    }
}

void machine_attached_done(machine&) {}

std::uint32_t program_id() { return static_cast<std::uint32_t>(::getpid()); }

void fatal_exit(int code) { std::_Exit(code); }

bool files_changed(std::string*) { return true; }

int rename_noreplace(const char* from, const char* to)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int rename_exchange(const char* a, const char* b) { return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE); }

bool hand_on_script(const std::string& text)
{
    // The run's later programs read the script from this copy, whatever
    // happens to the file meanwhile.
    int copy = ::memfd_create("tellora-script", 0);
    if (copy < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t w = ::write(copy, text.data() + done, text.size() - done);
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    ::setenv("TELLORA_SCRIPT_FD", std::to_string(copy).c_str(), 1);
    return true;
}

} // namespace backend

} // namespace pc
