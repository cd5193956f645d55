// The graphics library's heavy calls beside their anchors in the same run:
// memcpy / memset of the screen's bytes (one byte per pixel in video memory)
// and, where it is installed, OpenCV's cv::floodFill on the same pictures.
// After the table, each call's time as a multiple of its anchor's (the
// medians of the repetitions).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "tests/harness/harness.h"

#ifdef TELLORA_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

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
            for (int x = 0; x < screen_width; ++x) putpixel(x, y, (x * 7 + y * 3 + (x >> 3)) & 15);
        img.resize(image_bytes(screen_width, screen_height));
        getimage(0, 0, max_x, max_y, img.data(), img.size());
    }
    return img;
}

// A comb of walls of colour 15 with openings at alternate ends: one corridor
// that winds across the whole screen.
void draw_maze()
{
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, max_x, max_y);
    setcolor(15);
    for (int x = 4; x < screen_width; x += 4) {
        if ((x / 4) % 2)
            line(x, 0, x, max_y - 2);
        else
            line(x, 2, x, max_y);
    }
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
    for (auto _ : s) {
        putimage(0, 0, img.data(), op, img.size());
        benchmark::ClobberMemory();
    }
}

void BM_getimage(benchmark::State& s)
{
    auto& img = full_image();
    std::vector<std::uint8_t> out(img.size());
    for (auto _ : s) {
        getimage(0, 0, max_x, max_y, out.data(), out.size());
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

// Each fill covers the whole picture whatever colour the last one left, so
// the picture needs no restoring between iterations.
void BM_floodfill_screen(benchmark::State& s)
{
    setup();
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, max_x, max_y);
    int c = 0;
    for (auto _ : s) {
        setfillstyle(SOLID_FILL, 1 + (++c % 14));
        floodfill(320, 175, 15);
    }
}

void BM_floodfill_maze(benchmark::State& s)
{
    setup();
    draw_maze();
    int c = 0;
    for (auto _ : s) {
        setfillstyle(SOLID_FILL, 1 + (++c % 14));
        floodfill(1, 1, 15);
    }
}

#ifdef TELLORA_HAVE_OPENCV
cv::Mat screen_mat()
{
    cv::Mat m(screen_height, screen_width, CV_8UC1);
    std::memcpy(m.data, &the_machine().pages[0][0][0], pixels);
    return m;
}

void BM_opencv_floodfill_screen(benchmark::State& s)
{
    setup();
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, max_x, max_y);
    cv::Mat m = screen_mat();
    int c = 0;
    for (auto _ : s)
        cv::floodFill(m, cv::Point(320, 175), cv::Scalar(1 + (++c % 14)), nullptr, cv::Scalar(), cv::Scalar(), 4);
}

void BM_opencv_floodfill_maze(benchmark::State& s)
{
    setup();
    draw_maze();
    cv::Mat m = screen_mat();
    int c = 0;
    for (auto _ : s)
        cv::floodFill(m, cv::Point(1, 1), cv::Scalar(1 + (++c % 14)), nullptr, cv::Scalar(), cv::Scalar(), 4);
}
#endif

// The console table as usual, and each run's time per iteration kept by name:
// with repetitions, the median of them.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            double t = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Iteration && !ns.count(r.run_name.str()))
                ns[r.run_name.str()] = t;
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                ns[r.run_name.str()] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void ratio(const char* what, const char* anchor, double goal, const char* goal_text)
    {
        auto a = ns.find(what), b = ns.find(anchor);
        if (a == ns.end() || b == ns.end()) return;
        double x = a->second / b->second;
        std::printf("%-22s %9.0f ns  %6.2fx %-26s", what, a->second, x, anchor);
        if (goal_text)
            std::printf(" goal %s: %s\n", goal_text, x <= goal ? "met" : "NOT met");
        else
            std::printf("\n");
    }
};

} // namespace

BENCHMARK(BM_memcpy_screen);
BENCHMARK(BM_memset_screen);
BENCHMARK(BM_putimage)->Arg(COPY_PUT)->Arg(XOR_PUT)->Arg(OR_PUT)->Arg(AND_PUT)->Arg(NOT_PUT);
BENCHMARK(BM_getimage);
BENCHMARK(BM_bar);
BENCHMARK(BM_floodfill_screen);
BENCHMARK(BM_floodfill_maze);
#ifdef TELLORA_HAVE_OPENCV
BENCHMARK(BM_opencv_floodfill_screen);
BENCHMARK(BM_opencv_floodfill_maze);
#endif

int main(int argc, char** argv)
{
    // By default five repetitions of each, interleaved at random, so that a
    // call and its anchor meet the same load on a shared machine; the ratios
    // are of the medians. Flags given on the command line come after these
    // and override them.
    std::vector<char*> args{argv[0]};
    char reps[] = "--benchmark_repetitions=5", mix[] = "--benchmark_enable_random_interleaving=true",
         brief[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {reps, mix, brief});
    args.insert(args.end(), argv + 1, argv + argc);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    argc = n;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ratio_reporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    std::printf("\n");
    const char* ops[] = {"BM_putimage/0", "BM_putimage/1", "BM_putimage/2", "BM_putimage/3", "BM_putimage/4"};
    for (const char* op : ops) rep.ratio(op, "BM_memcpy_screen", 2.5, "<= 2.5x");
    rep.ratio("BM_getimage", "BM_memcpy_screen", 2.5, "<= 2.5x");
    rep.ratio("BM_floodfill_screen", "BM_memset_screen", 10, "<= 10x");
    rep.ratio("BM_floodfill_maze", "BM_opencv_floodfill_maze", 0.4, "<= 0.4x");
    rep.ratio("BM_floodfill_screen", "BM_opencv_floodfill_screen", 0, nullptr);
#ifndef TELLORA_HAVE_OPENCV
    std::printf("OpenCV's imgproc is not installed: no cv::floodFill anchor in this run.\n");
#endif
    benchmark::Shutdown();
    return 0;
}
