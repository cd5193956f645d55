// The graphics library's heavy calls beside memcpy / memset of the same
// number of bytes (one byte per pixel in video memory).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "tests/harness/harness.h"

using namespace pc;

namespace {

constexpr std::size_t pixels = static_cast<std::size_t>(screen_width) * screen_height;

void setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    harness::local_machine();
    int d = EGA, m = EGAHI;
    initgraph(&d, &m, "");
}

std::vector<std::uint8_t>& full_image()
{
    static std::vector<std::uint8_t> img;
    if (img.empty()) {
        setup();
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; x += 7) putpixel(x, y, (x + y) & 15);
        img.resize(image_bytes(screen_width, screen_height));
        getimage(0, 0, max_x, max_y, img.data(), img.size());
    }
    return img;
}

void BM_memcpy_screen(benchmark::State& s)
{
    std::vector<std::uint8_t> a(pixels, 1), b(pixels);
    for (auto _ : s) {
        std::memcpy(b.data(), a.data(), pixels);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

void BM_memset_screen(benchmark::State& s)
{
    std::vector<std::uint8_t> b(pixels);
    int v = 0;
    for (auto _ : s) {
        std::memset(b.data(), ++v, pixels);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

void BM_putimage(benchmark::State& s)
{
    auto& img = full_image();
    int op = static_cast<int>(s.range(0));
    for (auto _ : s) putimage(0, 0, img.data(), op, img.size());
}

void BM_getimage(benchmark::State& s)
{
    auto& img = full_image();
    for (auto _ : s) {
        getimage(0, 0, max_x, max_y, img.data(), img.size());
        benchmark::ClobberMemory();
    }
}

void BM_bar(benchmark::State& s)
{
    setup();
    int c = 0;
    for (auto _ : s) {
        setfillstyle(SOLID_FILL, ++c & 15);
        bar(0, 0, max_x, max_y);
    }
}

void BM_floodfill_screen(benchmark::State& s)
{
    setup();
    int c = 0;
    for (auto _ : s) {
        s.PauseTiming();
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, max_x, max_y);
        s.ResumeTiming();
        setfillstyle(SOLID_FILL, 1 + (++c % 14));
        floodfill(320, 175, 15);
    }
}

void BM_floodfill_maze(benchmark::State& s)
{
    setup();
    int c = 0;
    for (auto _ : s) {
        s.PauseTiming();
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, max_x, max_y);
        // A comb of walls with openings at alternate ends.
        setcolor(15);
        for (int x = 4; x < screen_width; x += 4) {
            if ((x / 4) % 2)
                line(x, 0, x, max_y - 2);
            else
                line(x, 2, x, max_y);
        }
        s.ResumeTiming();
        setfillstyle(SOLID_FILL, 1 + (++c % 14));
        floodfill(1, 1, 15);
    }
}

} // namespace

BENCHMARK(BM_memcpy_screen);
BENCHMARK(BM_memset_screen);
BENCHMARK(BM_putimage)->Arg(COPY_PUT)->Arg(XOR_PUT);
BENCHMARK(BM_getimage);
BENCHMARK(BM_bar);
BENCHMARK(BM_floodfill_screen);
BENCHMARK(BM_floodfill_maze);
BENCHMARK_MAIN();
