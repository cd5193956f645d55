// The score screen: the percentage and its grade, the anthem at 100, and
// the wait that ends it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics.h"
#include "tests/quiz/quiz_run.h"

using namespace quiztest;

namespace {

harness::run score(int p, const harness::options& o = {})
{
    return harness::run("examrun-probe", {"score", std::to_string(p)}, o);
}

// The first frequency of the fifth anthem of the anthem file.
int first_anthem_sound()
{
    std::string f = harness::read_file(harness::source_data_dir() + "/anthems.dat");
    std::size_t at = 0, length = 0;
    for (int i = 1; i <= 5; ++i) {
        length = static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8;
        at += 2;
        if (i < 5) at += length;
    }
    std::string tune = f.substr(at, length);
    static const double base[7] = {27.5, 30.87, 16.35, 18.35, 20.6, 21.83, 24.5}; // a b c d e f g
    static const double sharp[7] = {29.14, 0, 17.32, 19.45, 0, 23.12, 25.96};
    int octave = 0;
    for (std::size_t i = 0; i < tune.size(); ++i) {
        char c = tune[i];
        if (c == 'o') octave = tune[i + 1] - '0' + 2;
        if ((c == 'l' || c == 'p' || c == 'm' || c == 'o')) {
            while (i < tune.size() && tune[i] != ' ') ++i;
            continue;
        }
        if (c >= 'a' && c <= 'g') {
            bool is_sharp = i + 1 < tune.size() && tune[i + 1] == '#';
            double hz = (is_sharp ? sharp : base)[c - 'a'];
            return static_cast<int>(std::trunc(std::trunc(std::pow(2.0, octave)) * hz));
        }
    }
    return -1;
}

// The rectangle frame k of "horse.img" covers when put at (x, 240), as the
// score screen shows it and as the frame itself is.
struct frame_place {
    int x0, y0, x1, y1;
    std::vector<std::uint8_t> pixels;
};
frame_place horse_frame(int k, int x)
{
    std::string file = harness::read_file(harness::source_data_dir() + "/horse.img");
    const auto* image = reinterpret_cast<const unsigned char*>(file.data()) + 3008 * k;
    int w = (image[0] | image[1] << 8) + 1, h = (image[2] | image[3] << 8) + 1;
    harness::local_machine();
    pc::setactivepage(0);
    pc::cleardevice();
    pc::putimage(x, 240, image, pc::COPY_PUT, file.size() - 3008 * static_cast<std::size_t>(k));
    frame_place f{x, 240, x + w - 1, 240 + h - 1, {}};
    for (int y = f.y0; y <= f.y1; ++y)
        for (int xx = f.x0; xx <= f.x1; ++xx) f.pixels.push_back(static_cast<std::uint8_t>(pc::getpixel(xx, y)));
    return f;
}

TEST(Score, TheHorseRunsAsFarAsTheScoreWithItsFramesInTurn)
{
    struct row {
        int p;
        int frame; // the last frame drawn: frame p mod 11
        int x;     // where: floor(p x 4.1) + 70
    } rows[] = {{0, 0, 70}, {10, 10, 111}, {11, 0, 115}, {12, 1, 119}, {100, 1, 479}};
    for (const row& w : rows) {
        harness::run r = score(w.p);
        std::int64_t start = r.now_ms();
        ASSERT_TRUE(r.step({"wait 10"}));
        // 30 ms a step, p + 1 steps.
        EXPECT_GE(r.now_ms() - start, 30 * (w.p + 1)) << w.p;
        frame_place f = horse_frame(w.frame, w.x);
        EXPECT_EQ(quiztest::pixels(r, f.x0, f.y0, f.x1, f.y1), f.pixels) << w.p;
        // Left of it the ground again, where the earlier frames stood.
        EXPECT_EQ(r.pixel(0, w.x - 5, 300), w.p > 0 ? 14 : r.pixel(0, w.x - 5, 300)) << w.p;
        // The sky above the hills, the ground below, the box's frame.
        EXPECT_EQ(r.pixel(0, 300, 145), 9);
        EXPECT_EQ(r.pixel(0, 300, 230), 14);
        EXPECT_EQ(r.pixel(0, 59, 200), 6);
        EXPECT_EQ(r.pixel(0, 580, 200), 6);
    }
}

TEST(Score, WithoutTheHorseOrTheAnthemTheProgramEndsNamingTheFile)
{
    struct row {
        const char* file;
        int p;
    } rows[] = {{"horse.img", 30}, {"anthems.dat", 100}};
    for (const row& w : rows) {
        harness::options o;
        o.remove = {w.file};
        harness::run r = score(w.p, o);
        ASSERT_TRUE(r.step({"wait 10"}));
        EXPECT_EQ(r.exit_code(), 2) << w.file;
        EXPECT_TRUE(has(r.events(), std::string("text An error occurred while opening \"") + w.file + "\" ."))
            << w.file;
    }
    // Below 100 the anthem file is not needed.
    harness::options o;
    o.remove = {"anthems.dat"};
    harness::run r = score(99, o);
    ASSERT_TRUE(r.step({"wait 10", "key Esc", "wait 1000"}));
    EXPECT_TRUE(has(r.events(), "text score done"));
}

TEST(Score, ThePercentageAndItsGrade)
{
    const char* weak = "qudt >";         // ضعيف .
    const char* passed = "lrf,g >";      // مقبول .
    const char* good = "[d] >";          // جيد .
    const char* very_good = "[d] []h >"; // جيد جدا .
    const char* excellent = "lljh. >";   // ممتاز .
    struct row {
        int p;
        const char* grade;
    } rows[] = {{0, weak},  {49, weak},      {50, passed},    {69, passed},    {70, good},
                {75, good}, {76, very_good}, {83, very_good}, {84, excellent}, {99, excellent}};
    for (const row& w : rows) {
        harness::run r = score(w.p);
        ASSERT_TRUE(r.step({"wait 10"}));
        EXPECT_TRUE(score_shown(r)) << w.p;
        EXPECT_EQ(score_on_screen(r), w.p);
        EXPECT_EQ(pixels(r, 31, 80, 195, 101), drawn(w.grade, 168, 80, 31, 80, 195, 101)) << w.p;
        EXPECT_EQ(pixels(r, 196, 80, 335, 101), drawn("hgjr]dv :", 301, 80, 196, 80, 335, 101)) << w.p;
        // No anthem below 100: the screen waits in silence, and Enter leaves.
        std::size_t mark = r.events().size();
        ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
        std::vector<std::string> after = events_from(r, mark);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.front(), "sound 3520") << w.p; // tune_ok
        EXPECT_TRUE(has(after, "text score done"));
    }
}

TEST(Score, AHundredPlaysTheFifthAnthemAndEnterStopsIt)
{
    harness::run r = score(100);
    ASSERT_TRUE(r.step({"wait 10"}));
    EXPECT_EQ(score_on_screen(r), 100);
    EXPECT_EQ(pixels(r, 31, 80, 195, 101), drawn("lljh. >", 168, 80, 31, 80, 195, 101));
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"wait 1500"}));
    std::vector<std::string> anthem = events_from(r, mark);
    ASSERT_FALSE(anthem.empty());
    EXPECT_EQ(anthem.front(), "sound " + std::to_string(first_anthem_sound()));
    mark = r.events().size();
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    std::vector<std::string> after = events_from(r, mark);
    // The note that was sounding ends; the Enter that stopped the tune is
    // the one the wait reads: tune_ok, and the screen is left.
    auto ok = std::find(after.begin(), after.end(), "sound 3520");
    ASSERT_NE(ok, after.end());
    EXPECT_LE(ok - after.begin(), 2);
    EXPECT_TRUE(has(after, "text score done"));
}

TEST(Score, TheWaitHelpsOnFOneRingsOnPlainKeysAndDropsOtherExtendedKeys)
{
    harness::run r = score(60);
    ASSERT_TRUE(r.step({"wait 10"}));
    std::vector<std::uint8_t> before = pixels(r, 0, 0, 639, 349);
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key Up", "key Left", "key q"}));
    EXPECT_EQ(events_from(r, mark), std::vector<std::string>{"bell"});
    ASSERT_TRUE(r.step({"key F1", "wait 1000"}));
    EXPECT_EQ(r.pixel(0, 110, 95), 14); // the help box
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_EQ(pixels(r, 0, 0, 639, 349), before);
    EXPECT_FALSE(has(r.events(), "text score done"));
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_TRUE(has(r.events(), "text score done"));
}

} // namespace
