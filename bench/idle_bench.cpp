// A waiting menu in real time: the processor time the main program's menu
// takes while nobody types, as a percentage of one core, and how soon it
// reads a key once the key is in the machine's keyboard buffer (the display's
// part of that path is measured by display_latency).
//
// The benchmark plays the display: it makes the machine, starts
// `tellora nointro` on it in a scratch copy of the data, stores keys as the
// display does (keyboard buffer, input word, futex wake) and watches the
// buffer empty.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tests/harness/harness.h"

namespace fs = std::filesystem;

namespace {

// Processor time of a process so far, in seconds (the scheduler's count in
// nanoseconds, finer than the clock ticks of /proc/PID/stat).
double cpu_seconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e9;
}

struct menu_run {
    pc::machine* m = nullptr;
    pid_t pid = -1;
    std::string dir;

    // tellora's main menu, or examrun's length menu with its running lights.
    explicit menu_run(bool quiz = false)
    {
        dir = (fs::temp_directory_path() / ("tellora-idle-" + std::to_string(getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(harness::source_data_dir()))
            if (e.is_regular_file()) fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
        int fd = pc::create_machine_fd();
        m = pc::map_machine(fd);
        pc::init_machine(*m);
        m->virtual_clock = 0;
        m->run_start_ns = pc::monotonic_ns();
        m->epoch_at_start = ::time(nullptr);
        m->calendar_is_local = 1;
        m->display_state.store(pc::display_ready); // the benchmark is the display
        m->mouse_hardware.store(1);
        pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("TELLORA_MACHINE_FD", std::to_string(fd).c_str(), 1);
            for (const char* v : {"TELLORA_KEYS", "TELLORA_DATA", "TELLORA_JOURNAL", "TELLORA_CLOCK", "TELLORA_RUN_FD"})
                unsetenv(v);
            if (quiz) {
                std::string path = harness::bin_dir() + "/examrun";
                execl(path.c_str(), "examrun", "landex.qes", "landex.ovl", static_cast<char*>(nullptr));
            }
            std::string path = harness::bin_dir() + "/tellora";
            execl(path.c_str(), "tellora", "nointro", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fd);
    }
    ~menu_run()
    {
        m->quit.store(1);
        m->input_seq.fetch_add(1);
        pc::futex_wake(m->input_seq);
        int st = 0;
        for (int i = 0; i < 200 && waitpid(pid, &st, WNOHANG) == 0; ++i) usleep(5000);
        if (waitpid(pid, &st, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
        }
        fs::remove_all(dir);
    }
    // Stores a key as the display does and waits until the program took it;
    // the time in microseconds.
    double key_to_read_us(std::uint8_t scan, std::uint8_t ch)
    {
        std::int64_t t0 = pc::monotonic_ns();
        pc::store_key(*m, scan, ch);
        m->input_seq.fetch_add(1);
        pc::futex_wake(m->input_seq);
        for (;;) {
            m->key_lock.lock();
            std::uint32_t n = m->key_count;
            m->key_lock.unlock();
            if (n == 0) break;
            if (pc::monotonic_ns() - t0 > 1000000000) return 1e6;
        }
        return static_cast<double>(pc::monotonic_ns() - t0) / 1000.0;
    }
};

// After start-up and the first drawing, the processor time the waiting
// program takes over `seconds`, as a percentage of one core; returns the
// wall time measured.
double waiting_cpu(const menu_run& r, double seconds, double& percent)
{
    usleep(1500 * 1000);
    double c0 = cpu_seconds(r.pid);
    std::int64_t t0 = pc::monotonic_ns();
    usleep(static_cast<useconds_t>(seconds * 1e6));
    double c1 = cpu_seconds(r.pid);
    double wall = static_cast<double>(pc::monotonic_ns() - t0) / 1e9;
    percent = 100.0 * (c1 - c0) / wall;
    return wall;
}

void WaitingMenuCpu(benchmark::State& state)
{
    const double seconds = static_cast<double>(state.range(0));
    double percent = 0, worst_us = 0, median_us = 0;
    for (auto _ : state) {
        menu_run r;
        double wall = waiting_cpu(r, seconds, percent);
        // Down and Up on the menu, a key at a time after a pause (the
        // program is asleep by then).
        std::vector<double> us;
        for (int i = 0; i < 40; ++i) {
            usleep(120 * 1000);
            us.push_back(r.key_to_read_us(i % 2 ? 72 : 80, 0));
        }
        std::sort(us.begin(), us.end());
        median_us = us[us.size() / 2];
        worst_us = us.back();
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent_of_core"] = percent;
    state.counters["key_read_median_us"] = median_us;
    state.counters["key_read_worst_us"] = worst_us;
    std::printf("waiting menu: %.3f %% of a core over %.0f s; key in buffer -> read by the program: median %.0f us, "
                "worst %.0f us\n",
                percent, seconds, median_us, worst_us);
}
BENCHMARK(WaitingMenuCpu)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The quiz engine's length menu while nobody types: its lights take a step
// four times a second and the poll sleeps in between.
void WaitingQuizMenuCpu(benchmark::State& state)
{
    const double seconds = static_cast<double>(state.range(0));
    double percent = 0;
    for (auto _ : state) {
        menu_run r(true);
        double wall = waiting_cpu(r, seconds, percent);
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent_of_core"] = percent;
    std::printf("waiting quiz menu (running lights): %.3f %% of a core over %.0f s\n", percent, seconds);
}
BENCHMARK(WaitingQuizMenuCpu)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The anchor of the key measurement: how soon this machine wakes a process that
// sleeps on a shared futex, with nothing of the suite in between.
void FutexWakeAnchor(benchmark::State& state)
{
    void* mem = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto* word = new (mem) std::atomic<std::uint32_t>(0);
    auto* ack = new (static_cast<char*>(mem) + 64) std::atomic<std::uint32_t>(0);
    constexpr int rounds = 40;
    pid_t pid = fork();
    if (pid == 0) {
        for (int i = 0; i < rounds; ++i) {
            std::uint32_t v = word->load();
            while (word->load() == v) pc::futex_wait(*word, v, 200 * 1000 * 1000);
            ack->fetch_add(1);
        }
        _exit(0);
    }
    std::vector<double> us;
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            usleep(120 * 1000);
            std::uint32_t a = ack->load();
            std::int64_t t0 = pc::monotonic_ns();
            word->fetch_add(1);
            pc::futex_wake(*word);
            while (ack->load() == a) {
            }
            us.push_back(static_cast<double>(pc::monotonic_ns() - t0) / 1000.0);
        }
        state.SetIterationTime(static_cast<double>(rounds) * 0.12);
    }
    waitpid(pid, nullptr, 0);
    munmap(mem, 4096);
    std::sort(us.begin(), us.end());
    state.counters["wake_median_us"] = us[us.size() / 2];
    state.counters["wake_worst_us"] = us.back();
    std::printf("anchor: a sleeping process woken through a shared futex: median %.0f us, worst %.0f us\n",
                us[us.size() / 2], us.back());
}
BENCHMARK(FutexWakeAnchor)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The anchor of the processor measurement: a loop that looks for input every
// 2 ms, as the programs did before they slept on the input word.
void Polling2msAnchor(benchmark::State& state)
{
    const double seconds = static_cast<double>(state.range(0));
    double percent = 0;
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            for (;;) {
                timespec ts{0, 2000000};
                nanosleep(&ts, nullptr);
            }
        }
        usleep(200 * 1000);
        double c0 = cpu_seconds(pid);
        std::int64_t t0 = pc::monotonic_ns();
        usleep(static_cast<useconds_t>(seconds * 1e6));
        double c1 = cpu_seconds(pid);
        double wall = static_cast<double>(pc::monotonic_ns() - t0) / 1e9;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        percent = 100.0 * (c1 - c0) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent_of_core"] = percent;
    std::printf("anchor: a loop waking every 2 ms: %.3f %% of a core\n", percent);
}
BENCHMARK(Polling2msAnchor)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
