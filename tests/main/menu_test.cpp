// The main program's start, its two menus and the program starts they make,
// end to end: every hand-over with its exact journal.
#include <gtest/gtest.h>

#include "tests/main/main_run.h"

using namespace maintest;

namespace {

TEST(Start, OnlyTheWordNointroSkipsTheIntro)
{
    struct row {
        std::vector<std::string> args;
        bool intro;
    } rows[] = {{{"nointro"}, false}, {{}, true}, {{"NOINTRO"}, true}, {{"x"}, true}, {{"nointro", "x"}, false}};
    for (const row& w : rows) {
        std::string name = w.args.empty() ? "(none)" : w.args[0];
        harness::run r("tellora", w.args);
        ASSERT_TRUE(r.sync()) << name;
        EXPECT_EQ(r.video_mode(), 16) << name;
        EXPECT_EQ(main_menu_shown(r), !w.intro) << name;
        // The intro's title lines are on page 1 (blue on yellow) and its
        // tune begins.
        EXPECT_EQ(r.pixel(1, 5, 5) == 14, w.intro) << name;
        ASSERT_TRUE(r.step({"wait 500"}));
        EXPECT_EQ(!r.events().empty() && r.events()[0].rfind("sound ", 0) == 0, w.intro) << name;
        if (!w.intro) {
            EXPECT_TRUE(main_row_inverted(r, 0)) << name;
            EXPECT_EQ(r.pixel(0, 5, 5), 14); // the yellow screen
            EXPECT_EQ(r.pixel(0, 0, 0), 6);  // its frame
            EXPECT_EQ(r.pixel(0, 300, 325), 6);
        }
    }
}

TEST(MainMenu, EveryRowStartsWhatItSaysWithTheProtocolsArguments)
{
    struct row {
        int downs;
        std::vector<std::string> programs; // what the program directory holds
        std::vector<std::string> then;     // journalled after tune_ok
        bool ends;                         // the run ends (in the stand-in)
    } rows[] = {
        {0, {"history"}, {"exec history.ovl", "text stub history", "exit 0"}, true},
        {0, {}, {"exec-failed history.ovl"}, false},
        {1, {"landex"}, {"exec landex.ovl", "text stub landex", "exit 0"}, true},
        {1, {}, {"exec-failed landex.ovl"}, false},
        {2, {}, {"exchange usedfont.dat scndfont.dat", "exec tellora.exe f nointro"}, false},
    };
    for (const row& w : rows) {
        links programs = {{"tellora", "tellora"}};
        for (const std::string& p : w.programs) programs.push_back({p, "suite-stub"});
        program_dir bin(programs);
        harness::run r("tellora", {"nointro"}, bin.with_programs());
        ASSERT_TRUE(r.sync());
        for (int i = 0; i < w.downs; ++i) ASSERT_TRUE(r.step({"key Down"}));
        EXPECT_TRUE(main_row_inverted(r, w.downs));
        std::size_t mark = r.events().size();
        ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
        EXPECT_EQ(events_from(r, mark), joined({tune_ok_events, w.then})) << w.downs;
        if (w.ends) {
            EXPECT_EQ(r.exit_code(), 0);
            continue;
        }
        // The menu (the first one, or the restarted program's) goes on
        // waiting; Esc there leaves with the back tune.
        EXPECT_FALSE(r.finished());
        EXPECT_TRUE(main_menu_shown(r));
        mark = r.events().size();
        ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
        EXPECT_EQ(events_from(r, mark), joined({tune_back_events, {"exit 0"}}));
        EXPECT_EQ(r.exit_code(), 0);
    }
}

TEST(MainMenu, AClickOnARowChoosesIt)
{
    harness::run r("tellora", {"nointro"});
    ASSERT_TRUE(r.sync());
    // A click on row 3 (y 186..209) chooses it: the exit menu opens.
    ASSERT_TRUE(r.step({"click 300 195", "wait 1500"}));
    EXPECT_TRUE(exit_menu_shown(r));
}

TEST(MainMenu, HelpBoxOverTheMenuAndBack)
{
    harness::run r("tellora", {"nointro"});
    ASSERT_TRUE(r.sync());
    std::vector<std::uint8_t> before;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) before.push_back(r.pixel(0, x, y));
    ASSERT_TRUE(r.step({"key F1", "wait 1000"}));
    EXPECT_EQ(r.pixel(0, 110, 95), 14); // the yellow box
    EXPECT_EQ(r.pixel(0, 552, 181), 6); // its shadow
    harness::test_shot(r, "main-help.png");
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    std::size_t i = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(r.pixel(0, x, y), before[i++]) << x << "," << y;
}

TEST(ExitMenu, EveryRowAndEsc)
{
    struct row {
        const char* keys; // after the exit menu opened
        std::vector<std::string> tune;
        std::vector<std::string> then;
        int video_mode; // afterwards
    } rows[] = {
        {"Esc", tune_back_events, {"exec tellora.exe f nointro"}, 16},
        {"Down", tune_ok_events, {"exit 0"}, 3},
    };
    for (const row& w : rows) {
        harness::run r("tellora", {"nointro"});
        ASSERT_TRUE(r.step({"key Up", "key Enter", "wait 1000"}));
        ASSERT_TRUE(exit_menu_shown(r));
        EXPECT_TRUE(exit_row_inverted(r, 0));
        std::size_t mark = r.events().size();
        if (std::string(w.keys) == "Down") {
            ASSERT_TRUE(r.step({"key Down"}));
            EXPECT_TRUE(exit_row_inverted(r, 1));
            EXPECT_FALSE(exit_row_inverted(r, 0));
            ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
            EXPECT_EQ(r.exit_code(), 0);
        } else {
            ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
            // The restarted program shows the main menu without the intro.
            EXPECT_TRUE(main_menu_shown(r));
            EXPECT_FALSE(exit_menu_shown(r));
        }
        EXPECT_EQ(events_from(r, mark), joined({w.tune, w.then})) << w.keys;
        EXPECT_EQ(r.video_mode(), w.video_mode) << w.keys;
    }
}

TEST(ExitMenu, DownFromTheLastRowIsTheFirst)
{
    harness::run r("tellora", {"nointro"});
    ASSERT_TRUE(r.step({"key Up", "key Enter", "wait 1000"}));
    ASSERT_TRUE(r.step({"key Down", "key Down"}));
    EXPECT_TRUE(exit_row_inverted(r, 0));
    EXPECT_FALSE(exit_row_inverted(r, 1));
    ASSERT_TRUE(r.step({"key Up"}));
    EXPECT_TRUE(exit_row_inverted(r, 1));
    harness::test_shot(r, "exit-menu.png");
    // The exit menu never goes back to the main menu: F1 helps, other keys
    // ring.
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key x"}));
    EXPECT_EQ(events_from(r, mark), std::vector<std::string>{"bell"});
}

TEST(ExitMenu, AFailedRestartLeavesTheUserInTheExitMenu)
{
    program_dir bin(links{{"tellora", "tellora"}});
    harness::run r("tellora", {"nointro"}, bin.with_programs());
    ASSERT_TRUE(r.step({"key Up", "key Enter", "wait 1000"}));
    bin.remove("tellora");
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_EQ(events_from(r, mark), joined({tune_back_events, {"exec-failed tellora.exe"}}));
    EXPECT_TRUE(exit_menu_shown(r));
    EXPECT_FALSE(r.finished());
    ASSERT_TRUE(r.step({"key Down", "key Enter", "wait 1000"}));
    EXPECT_EQ(r.exit_code(), 0);
}

} // namespace
