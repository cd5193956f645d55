// The history module's main menu: the horse and the band of hills, the
// entries, help, and the hand-overs.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/history/history_run.h"

using namespace history_test;

namespace {

// The band turned left by s pixels.
std::vector<int> turned(const std::vector<int>& b, int s)
{
    std::vector<int> out(b.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 253; ++x) out[y * 253 + x] = b[y * 253 + (x + s) % 253];
    return out;
}

// When the last tune ended.
std::int64_t last_tune_end(const harness::run& r)
{
    std::int64_t t = 0;
    for (const std::string& l : r.journal())
        if (l.find(" nosound") != std::string::npos) t = std::stoll(l);
    return t;
}

// The frame on show when the run went on from frame `first` at time t0: a
// step draws its frame and then waits 30 ms.
int frame_since(const harness::run& r, std::int64_t t0, int first)
{
    long steps = static_cast<long>(r.now_ms() - t0) / 30;
    return static_cast<int>((first + steps - 1) % 11);
}

TEST(Menu, TheHorseGallopsThroughItsElevenFramesAndTheBandComesRoundIn253Steps)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(r.sync());
    EXPECT_TRUE(menu_entry_inverted(r, 0));
    const std::vector<int> start = band(r);
    std::int64_t t0 = r.now_ms();
    // One step every 30 ms: frame k of the run is frame k % 11 of the file.
    for (int step = 1; step <= 12; ++step) {
        ASSERT_TRUE(r.step({"wait 30"}));
        EXPECT_TRUE(horse_frame_shown(r, (step - 1) % 11)) << "step " << step;
        EXPECT_EQ(band(r), turned(start, 6 * step)) << "step " << step;
        if (step % 4 == 1) {
            std::filesystem::create_directories(HISTORY_REVIEW_DIR);
            r.save_png(0, std::string(HISTORY_REVIEW_DIR) + "/menu_step" + std::to_string(step) + ".png");
        }
    }
    EXPECT_EQ(r.now_ms() - t0, 12 * 30);
    // 253 steps turn the band 1518 pixels, six times round: as it began.
    ASSERT_TRUE(r.step({"wait " + std::to_string(241 * 30)}));
    EXPECT_EQ(band(r), start);
    EXPECT_TRUE(horse_frame_shown(r, 252 % 11));
}

TEST(Menu, F1WhileTheHorseRunsShowsTheHelpAndTheRunGoesOnFromItsFrame)
{
    for (long farheap : {-1L, 1000L}) {
        harness::options o = history_options();
        o.farheap = farheap; // with and without the font stash
        harness::run r("history", {}, o);
        ASSERT_TRUE(r.step({"wait 90"}));
        ASSERT_TRUE(horse_frame_shown(r, 2));
        ASSERT_TRUE(r.step({"key F1", "wait 1000"}));
        // The box's text is drawn with the font, not with horse pictures:
        // white glyphs on yellow, exclusive-or, come out blue.
        EXPECT_GT(pixels_of(r, 0, 104, 90, 549, 179, 1), 300) << farheap;
        EXPECT_EQ(pixels_of(r, 0, 104, 90, 549, 179, 6), 0) << farheap;
        ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
        // Frame 2 was drawn before the box; when Esc's tune is over the run
        // goes on with frame 3.
        EXPECT_TRUE(horse_frame_shown(r, frame_since(r, last_tune_end(r), 3))) << farheap;
        EXPECT_EQ(pixels_of(r, 0, 104, 90, 197, 179, 14), 0) << "the box is gone";
    }
}

TEST(Menu, ArrowsWrapAndOtherKeysRing)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(r.step({"key Up"}));
    EXPECT_TRUE(menu_entry_inverted(r, 1));
    EXPECT_FALSE(menu_entry_inverted(r, 0));
    ASSERT_TRUE(r.step({"key Down"}));
    EXPECT_TRUE(menu_entry_inverted(r, 0));
    ASSERT_TRUE(r.step({"key Down", "key x"}));
    EXPECT_TRUE(menu_entry_inverted(r, 1));
    EXPECT_EQ(count(r.events(), "bell"), 1);
}

TEST(Menu, QuizAndEscHandOverWithTheProtocolsArguments)
{
    harness::program_dir d({{"history", "history"}}, {"examrun", "tellora"});
    {
        harness::run r("history", {}, d.with_programs(history_options()));
        ASSERT_TRUE(r.step({"key Down", "key Enter", "wait 1000"}));
        EXPECT_EQ(r.exit_code(), 0);
        EXPECT_TRUE(has(r.events(), "exec examrun.ovl f history.qes history.ovl"));
    }
    {
        harness::run r("history", {}, d.with_programs(history_options()));
        ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
        EXPECT_EQ(r.exit_code(), 0);
        EXPECT_TRUE(has(r.events(), "exec tellora.exe f nointro"));
    }
}

TEST(Menu, AFailedHandOverEndsThroughTheFileError)
{
    harness::program_dir d(harness::program_dir::links{{"history", "history"}});
    {
        harness::run r("history", {}, d.with_programs(history_options()));
        ASSERT_TRUE(r.step({"key Down", "key Enter", "wait 1000"}));
        EXPECT_EQ(r.exit_code(), 2);
        EXPECT_TRUE(has(r.events(), "exec-failed examrun.ovl"));
        EXPECT_NE(r.text_screen().find("An error occurred while opening \"examrun.ovl\""), std::string::npos);
        EXPECT_NE(r.text_screen().find("Check and rerun . . ."), std::string::npos);
    }
    {
        harness::run r("history", {}, d.with_programs(history_options()));
        ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
        EXPECT_EQ(r.exit_code(), 2);
        EXPECT_NE(r.text_screen().find("\"tellora\""), std::string::npos);
    }
}

TEST(Menu, HorseFile)
{
    {
        harness::options o = history_options();
        o.remove.push_back("horse.img");
        harness::run r("history", {}, o);
        EXPECT_EQ(r.exit_code(), 2);
        EXPECT_NE(r.text_screen().find("An error occurred while opening \"horse.img\""), std::string::npos);
    }
    {
        // A file of one frame: the others show what the glyph buffer held,
        // and the menu runs on.
        harness::options o = history_options();
        o.files["horse.img"] = harness::read_file(harness::source_data_dir() + "/horse.img").substr(0, 3008);
        harness::run r("history", {}, o);
        ASSERT_TRUE(r.step({"wait 30"}));
        EXPECT_TRUE(horse_frame_shown(r, 0));
        ASSERT_TRUE(r.step({"wait 600"}));
        EXPECT_FALSE(r.finished());
    }
}

TEST(Menu, TheLessonsComeBackToAFreshMenu)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(r.step({"wait 150", "key Enter", "wait 1000"}));
    EXPECT_TRUE(lessons_screen_shown(r));
    ASSERT_TRUE(r.step({"key Esc", "wait 600"}));
    EXPECT_FALSE(lessons_screen_shown(r));
    EXPECT_TRUE(menu_entry_inverted(r, 0));
    EXPECT_FALSE(menu_entry_inverted(r, 1));
    // The frames start again at 0 when the menu is back, after Esc's tune.
    std::int64_t back = last_tune_end(r);
    ASSERT_TRUE(r.step({"wait 100"}));
    EXPECT_TRUE(horse_frame_shown(r, frame_since(r, back, 0)));
}

} // namespace
