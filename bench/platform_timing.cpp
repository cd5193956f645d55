// Whole-process measurements of the platform, in real time:
//   - start of a program to its first poll for input,
//   - the processor time a program uses while it waits in its input loop,
//   - 41 calls of delay(1).
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/child_timing.h"
#include "platform/clock.h"
#include "tests/harness/harness.h"

namespace {

using bench::now_s;

// Runs platform-demo headless in real time with a script; returns wall
// seconds and the child's processor seconds.
void run_demo(const std::string& script, double& wall, double& cpu)
{
    std::string dir = std::filesystem::temp_directory_path() / ("tellora-timing-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    bench::run_program("platform-demo", dir, script, wall, cpu);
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
