// The score screen: the percentage and its grade, the anthem at 100, and
// the wait that ends it.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/quiz/quiz_run.h"

using namespace quiztest;

namespace {

harness::run score(int p, const harness::options& o = {}) { return harness::run("examrun-probe", {"score", std::to_string(p)}, o); }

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
    } rows[] = {{0, weak},       {49, weak},      {50, passed},    {69, passed},     {70, good},
                {75, good},      {76, very_good}, {83, very_good}, {84, excellent}, {99, excellent}};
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
    EXPECT_EQ(events_from(r, mark), std::vector<std::string> {"bell"});
    ASSERT_TRUE(r.step({"key F1", "wait 1000"}));
    EXPECT_EQ(r.pixel(0, 110, 95), 14); // the help box
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_EQ(pixels(r, 0, 0, 639, 349), before);
    EXPECT_FALSE(has(r.events(), "text score done"));
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_TRUE(has(r.events(), "text score done"));
}

} // namespace
