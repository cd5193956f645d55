// What the history module's animations cost: one step of the menu's horse
// and band (every 30 ms in real time) and one idle pass of a lesson page
// (a figure step and two marker blinks, every 150 ms). The machine runs in
// virtual time, so the waits take no time and only the drawing is measured.
// The counter core_share is the part of one core the animation takes at its
// pace: the time of one step times the steps per second.
#include <benchmark/benchmark.h>

#include "history/figures.h"
#include "history/menu.h"
#include "history/viewer.h"
#include "pictures/pictures.h"
#include "platform/graphics.h"
#include "tests/harness/harness.h"
#include "tests/harness/suite.h"
#include "toolkit/outline.h"

namespace {

void setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    harness::local_screen();
}

void BM_horse_and_band_step(benchmark::State& s)
{
    setup();
    pictures::load_horse();
    toolkit::outline_scale_x = 1.54f;
    toolkit::outline_scale_y = 1.0f;
    toolkit::outline_origin_x = 170;
    toolkit::outline_origin_y = 16;
    pc::setcolor(6);
    toolkit::draw_outline(pictures::landscape_figure, pictures::landscape_last);
    int k = 0;
    for (auto _ : s) {
        history::band_step(k);
        k = (k + 1) % pictures::horse_frames;
    }
    s.counters["core_share"] = benchmark::Counter(static_cast<double>(s.iterations()) / (1000.0 / 30),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_horse_and_band_step);

void BM_page_idle_pass(benchmark::State& s)
{
    setup();
    pc::setcolor(15);
    pictures::set_region_map_view();
    pictures::draw_region_map();
    history::draw_figure(1);
    const history::marker mecca = {490, 102}, medina = {489, 87};
    for (auto _ : s) {
        history::animate_figure(1);
        history::blink_marker(mecca);
        history::blink_marker(medina);
    }
    s.counters["core_share"] = benchmark::Counter(static_cast<double>(s.iterations()) / (1000.0 / 150),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_page_idle_pass);

} // namespace

BENCHMARK_MAIN();
