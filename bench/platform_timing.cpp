// Whole-process figures of the platform, in real time:
//   - start of a program to its first poll for input,
//   - the processor time a program uses while it waits in its input loop,
//   - 41 calls of delay(1).
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/host.h"
#include "tests/harness/harness.h"

namespace {

double now_s()
{
    return static_cast<double>(pc::monotonic_ns()) / 1e9;
}

// Runs platform-demo headless in real time with a script; returns wall
// seconds and the child's processor seconds.
void run_demo(const std::string& script, double& wall, double& cpu)
{
    std::string dir = std::filesystem::temp_directory_path() / ("tellora-timing-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    harness::write_file(dir + "/keys", script);
    double t0 = now_s();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("TELLORA_DISPLAY", "headless", 1);
        setenv("TELLORA_DATA", dir.c_str(), 1);
        setenv("TELLORA_KEYS", (dir + "/keys").c_str(), 1);
        unsetenv("TELLORA_CLOCK");
        unsetenv("TELLORA_MACHINE_FD");
        std::string prog = harness::bin_dir() + "/platform-demo";
        execl(prog.c_str(), "platform-demo", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status;
    rusage ru {};
    wait4(pid, &status, 0, &ru);
    wall = now_s() - t0;
    cpu = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
    std::filesystem::remove_all(dir);
}

} // namespace

int main()
{
    double wall, cpu, best = 1e9;
    for (int i = 0; i < 20; ++i) {
        run_demo("quit\n", wall, cpu);
        if (wall < best) best = wall;
    }
    std::printf("start to first poll (whole process, best of 20): %.2f ms\n", best * 1000);

    run_demo("wait 3000\nquit\n", wall, cpu);
    std::printf("idle input loop: %.2f s of processor in %.2f s (%.2f%% of one core)\n", cpu, wall, 100 * cpu / wall);

    pc::machine& m = harness::local_machine();
    m.virtual_clock = 0;
    double worst = 41, total = 0;
    for (int round = 0; round < 20; ++round) {
        double t0 = now_s();
        for (int i = 0; i < 41; ++i) pc::delay(1);
        double ms = (now_s() - t0) * 1000;
        total += ms;
        if (std::abs(ms - 41) > std::abs(worst - 41)) worst = ms;
        usleep(20000);
    }
    std::printf("41 x delay(1): mean %.2f ms, worst %.2f ms over 20 rounds\n", total / 20, worst);
    return 0;
}
