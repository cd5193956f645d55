// Real-time measurements of landex's animations:
//   - one pass of the flag's waving, called in this process: its length
//     and its processor time;
//   - the whole program on the flag screen and on the module's menu (the
//     scrolling banner): processor time beside wall time.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/child_timing.h"
#include "geography/flag_screen.h"
#include "geography/traits.h"
#include "platform/graphics.h"
#include "tests/harness/harness.h"
#include "toolkit/flags.h"
#include "toolkit/traits.h"

namespace {

using bench::cpu_s;
using bench::now_s;

// Runs landex headless in real time with a script in a copy of the data;
// returns wall seconds and the child's processor seconds.
void run_landex(const std::string& script, double& wall, double& cpu)
{
    namespace fs = std::filesystem;
    std::string dir = fs::temp_directory_path() / ("tellora-landex-timing-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(harness::source_data_dir(), dir, fs::copy_options::recursive);
    bench::run_program("landex", dir, script, wall, cpu);
    fs::remove_all(dir);
}

// The share of a core that `seconds` more of the same screen costs: the
// difference of two runs, one that stays that much longer.
void screen_cost(const char* what, const std::string& to_screen, int seconds)
{
    double wall0, cpu0, wall1, cpu1;
    run_landex(to_screen + "quit\n", wall0, cpu0);
    run_landex(to_screen + "wait " + std::to_string(seconds * 1000) + "\nquit\n", wall1, cpu1);
    double wall = wall1 - wall0, cpu = cpu1 - cpu0;
    std::printf("%s: %.3f s of processor in %.2f s (%.2f%% of one core)\n", what, cpu, wall, 100 * cpu / wall);
}

} // namespace

int main()
{
    pc::machine& m = harness::local_machine();
    m.virtual_clock = 0;
    toolkit::set_program_traits(geography::geography_traits);
    int driver = pc::EGA, mode = pc::EGAHI;
    pc::initgraph(&driver, &mode, "");
    toolkit::draw_flag(4, 20, 200);
    geography::capture_flag_strips();
    constexpr int passes = 100;
    rusage r0{}, r1{};
    getrusage(RUSAGE_SELF, &r0);
    double t0 = now_s();
    for (int i = 0; i < passes; ++i) geography::wave_flag(i % 2);
    double wall = now_s() - t0;
    getrusage(RUSAGE_SELF, &r1);
    double cpu = cpu_s(r1) - cpu_s(r0);
    std::printf("waving pass (six strips, 10 ms apart): %.2f ms each, %.3f ms of processor each (%.2f%% of one core)\n",
                wall * 1000 / passes, cpu * 1000 / passes, 100 * cpu / wall);

    // From the module's menu: the browser, country 4, its flag.
    const std::string flag_screen = "key Enter\nwait 1000\nkey Down\nkey Down\nkey Down\nkey Enter\nwait 1000\n"
                                    "key Down\nkey Down\nkey Down\nkey Enter\nwait 1000\n";
    screen_cost("flag screen, waving", flag_screen, 10);
    screen_cost("module menu, banner scrolling", "wait 1000\n", 10);
    return 0;
}
