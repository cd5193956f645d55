// Real-time measurements of whole programs: a program of the build run headless
// in real time with an input script, its wall time and processor time.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "tests/harness/harness.h"

namespace bench {

inline double now_s() { return static_cast<double>(pc::monotonic_ns()) / 1e9; }

inline double cpu_s(const rusage& ru)
{
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
}

// Runs the built program with the data directory `dir`, which gets the
// script as its keys file; returns wall seconds and the child's processor
// seconds.
inline void run_program(const std::string& program, const std::string& dir, const std::string& script, double& wall,
                        double& cpu)
{
    harness::write_file(dir + "/keys", script);
    double t0 = now_s();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("TELLORA_DISPLAY", "headless", 1);
        setenv("TELLORA_DATA", dir.c_str(), 1);
        setenv("TELLORA_KEYS", (dir + "/keys").c_str(), 1);
        unsetenv("TELLORA_CLOCK");
        unsetenv("TELLORA_MACHINE_FD");
        std::string prog = harness::bin_dir() + "/" + program;
        execl(prog.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    wall = now_s() - t0;
    cpu = cpu_s(ru);
}

} // namespace bench
