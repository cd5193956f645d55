// The score screen: the percentage and its grade, the anthem at 100, and
// the wait that ends it.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "quiz/score.h"
#include "tests/quiz/quiz_run.h"

using namespace quiztest;

namespace {

harness::run score(int p, const harness::options& o = {})
{
    return harness::run("examrun-probe", {"score", std::to_string(p)}, o);
}

// Record 5 of an anthem file's bytes.
std::string fifth_record(const std::string& f)
{
    std::size_t at = 0, length = 0;
    for (int i = 1; i <= 5; ++i) {
        length = static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8;
        at += 2;
        if (i < 5) at += length;
    }
    return f.substr(at, length);
}

// An anthem file of five records, the first four empty.
std::string file_with_fifth(const std::string& tune)
{
    std::string f(8, '\0');
    f += static_cast<char>(tune.size() & 0xff);
    f += static_cast<char>(tune.size() >> 8);
    return f + tune;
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
        ASSERT_TRUE(r.step({"wait 10"}));
        // 30 ms a step, p + 1 steps, counted from the start of the run (its
        // clock starts at 0 with the program, and nothing before the horse
        // waits): the clock is read only once the program waits for input,
        // never while it may still be running.
        EXPECT_GE(r.now_ms(), 30 * (w.p + 1)) << w.p;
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

// How each grade looks is pinned by the reference screens (tests/golden,
// score.keys); here every percentage shows its grade's picture.
TEST(Score, ThePercentageAndItsGrade)
{
    enum grade { weak, passed, good, very_good, excellent };
    struct row {
        int p;
        grade g;
    } rows[] = {{0, weak},  {49, weak},      {50, passed},    {69, passed},    {70, good},
                {75, good}, {76, very_good}, {83, very_good}, {84, excellent}, {99, excellent}};
    std::vector<std::uint8_t> grade_band[5];
    std::vector<std::uint8_t> label_band;
    for (const row& w : rows) {
        harness::run r = score(w.p);
        ASSERT_TRUE(r.step({"wait 10"}));
        EXPECT_TRUE(score_shown(r)) << w.p;
        EXPECT_EQ(score_on_screen(r), w.p);
        std::vector<std::uint8_t> band = pixels(r, 31, 80, 195, 101), label = pixels(r, 196, 80, 335, 101);
        if (grade_band[w.g].empty()) grade_band[w.g] = band;
        EXPECT_EQ(band, grade_band[w.g]) << w.p;
        if (label_band.empty()) label_band = label;
        EXPECT_EQ(label, label_band) << w.p << ": the label stays";
        // No anthem below 100: the screen waits in silence, and Enter leaves.
        std::size_t mark = r.events().size();
        ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
        std::vector<std::string> after = events_from(r, mark);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.front(), "sound 3520") << w.p; // tune_ok
        EXPECT_TRUE(has(after, "text score done"));
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) EXPECT_NE(grade_band[a], grade_band[b]) << "grades " << a << " and " << b;
}

TEST(Score, AHundredPlaysTheFifthAnthemAndEnterStopsIt)
{
    harness::run r = score(100);
    ASSERT_TRUE(r.step({"wait 10"}));
    EXPECT_EQ(score_on_screen(r), 100);
    std::vector<std::uint8_t> excellent = pixels(r, 31, 80, 195, 101);
    {
        harness::run at_84 = score(84);
        ASSERT_TRUE(at_84.step({"wait 10"}));
        EXPECT_EQ(excellent, pixels(at_84, 31, 80, 195, 101)) << "100 is excellent too";
    }
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"wait 1500"}));
    std::vector<std::string> anthem = events_from(r, mark);
    ASSERT_FALSE(anthem.empty());
    // The shipped record 5 is empty (no source of that anthem's melody was
    // found), so the quiz's own fanfare plays.
    ASSERT_EQ(fifth_record(harness::read_file(harness::source_data_dir() + "/anthems.dat")), "");
    EXPECT_EQ(anthem.front(), "sound 784"); // its first note, g of octave 3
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

TEST(Score, AHundredPlaysRecordFiveWhenItHoldsATune)
{
    harness::options o;
    o.files["anthems.dat"] = file_with_fifth("ml o2 l8 a c");
    harness::run r = score(100, o);
    ASSERT_TRUE(r.step({"wait 1500"}));
    std::vector<std::string> sounds;
    for (const std::string& e : r.events())
        if (e.rfind("sound ", 0) == 0) sounds.push_back(e);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound 440", "sound 261"}));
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
