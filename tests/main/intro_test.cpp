// The intro: tune, greeting, the title lines rising through their window,
// the wait, and every way a key or a click cuts it short.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/main/main_run.h"

using namespace maintest;

namespace {

constexpr std::int64_t speech_ms = 1411; // 17915 samples at 1193182 / 94 per second

// Time of the first journal line that reads `event`, or -1.
std::int64_t time_of(const harness::run& r, const std::string& event)
{
    for (const std::string& l : r.journal()) {
        std::size_t sp = l.find(' ');
        if (sp != std::string::npos && l.substr(sp + 1) == event) return std::atoll(l.c_str());
    }
    return -1;
}

// The status line's row below the line at y 325 (where the main menu puts
// the F1 hint instead).
std::vector<std::uint8_t> status_row(const harness::run& r)
{
    std::vector<std::uint8_t> px;
    for (int y = 326; y < 349; ++y)
        for (int x = 1; x < 639; ++x) px.push_back(r.pixel(0, x, y));
    return px;
}

std::vector<std::uint8_t> nointro_status_row()
{
    harness::run r("tellora", {"nointro"});
    r.sync();
    return status_row(r);
}

void shot(const harness::run& r, const char* name) { harness::test_shot(r, name); }

// Lets the intro run in small waits until `done` holds (or a minute of
// machine time has passed).
template <class F> bool run_until(harness::run& r, F done)
{
    for (int i = 0; i < 1200 && !done(); ++i)
        if (!r.step({"wait 50"})) return false;
    return done();
}

TEST(Intro, WithoutAKeyTuneGreetingTheWholeScrollThenTheWait)
{
    harness::run r("tellora", {});
    ASSERT_TRUE(r.sync());
    shot(r, "intro-start.png");
    EXPECT_EQ(window_step(r), 1);                   // the first window
    EXPECT_NE(status_row(r), nointro_status_row()); // the status line is up
    // Watch the scroll: the window moves one step each 10 ms.
    std::vector<std::pair<std::int64_t, int>> seen;
    int last = 1;
    ASSERT_TRUE(run_until(r, [&] {
        int s = window_step(r, 0, 50, last);
        if (s > last) seen.push_back({r.now_ms(), s});
        if (s) last = s;
        return s == 116;
    }));
    shot(r, "intro-scrolled.png");
    std::int64_t spoken = time_of(r, "speech 17915 12693");
    ASSERT_GE(spoken, 0);
    // The tune came first: its last note ended when the greeting began.
    std::vector<std::string> e = r.events();
    std::size_t at = std::find(e.begin(), e.end(), "speech 17915 12693") - e.begin();
    ASSERT_GT(at, 20u);
    EXPECT_EQ(e[at - 1], "nosound");
    ASSERT_GE(seen.size(), 10u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].second, seen[i - 1].second);
    for (const auto& [t, s] : seen) EXPECT_NEAR(t, spoken + speech_ms + 10 * s, 3) << s;
    // Then it waits, with the status line up, for as long as it takes.
    ASSERT_TRUE(r.step({"wait 5000"}));
    EXPECT_EQ(window_step(r, 0, 50, 100), 116);
    EXPECT_FALSE(main_menu_shown(r));
    EXPECT_NE(status_row(r), nointro_status_row());
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key x"}));
    EXPECT_TRUE(main_menu_shown(r));
    EXPECT_EQ(status_row(r), nointro_status_row());              // the status line is gone
    EXPECT_EQ(events_from(r, mark), std::vector<std::string>{}); // the key was the wait's
    shot(r, "intro-menu.png");
}

TEST(Intro, AKeyDuringTheTuneSkipsGreetingAndScroll)
{
    harness::run r("tellora", {});
    ASSERT_TRUE(r.step({"wait 3000", "key x"}));
    std::int64_t pressed = r.now_ms();
    EXPECT_FALSE(has(r.events(), "speech 17915 12693"));
    EXPECT_EQ(r.events().back(), "nosound"); // the tune stopped
    EXPECT_LT(r.events().size(), 40u);
    // The main menu came right after that one key, over the first window.
    EXPECT_TRUE(main_menu_shown(r));
    EXPECT_EQ(window_step(r, 41, 50), 1);
    EXPECT_EQ(status_row(r), nointro_status_row());
    ASSERT_TRUE(r.step({"wait 100"}));
    EXPECT_LT(r.now_ms() - pressed, 300);
    EXPECT_TRUE(main_row_inverted(r, 0));
}

TEST(Intro, AClickDuringTheScrollStopsItAndIsTheKeyItWaitsFor)
{
    harness::run r("tellora", {});
    ASSERT_TRUE(r.sync());
    int stopped = 1;
    ASSERT_TRUE(run_until(r, [&] {
        stopped = window_step(r, 0, 50, stopped);
        return stopped >= 30;
    }));
    ASSERT_LT(stopped, 100);
    std::int64_t clicked = r.now_ms();
    // Far from the menu's rows: the click is only the wait's key.
    ASSERT_TRUE(r.step({"click 600 340"}));
    EXPECT_TRUE(main_menu_shown(r));
    EXPECT_TRUE(main_row_inverted(r, 0));
    // The scroll stayed where it was (what the menu leaves of its window)
    // and did not run on: its rest would have taken (116 - step) x 10 ms.
    for (int y = 41; y <= 50; ++y)
        for (int x = 0; x <= 215; ++x) ASSERT_EQ(r.pixel(0, 220 + x, 175 + y), r.pixel(1, 200 + x, 2 * stopped + y));
    EXPECT_LT(r.now_ms() - clicked, 50);
    EXPECT_EQ(status_row(r), nointro_status_row());
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_EQ(r.exit_code(), 0);
}

TEST(Intro, MissingFilesCostOnlyTheirSound)
{
    struct row {
        const char* file;
        bool tune, speech;
    } rows[] = {{"intro.dat", false, true}, {"speech.dat", true, false}};
    for (const row& w : rows) {
        harness::options o;
        o.remove = {w.file};
        harness::run r("tellora", {}, o);
        ASSERT_TRUE(r.step({"wait 30000"})) << w.file;
        std::vector<std::string> e = r.events();
        EXPECT_EQ(!e.empty() && e[0].rfind("sound ", 0) == 0, w.tune) << w.file;
        EXPECT_EQ(has(e, "speech 17915 12693"), w.speech) << w.file;
        EXPECT_EQ(has(e, "text ERROR : speech.dat not found."), !w.speech) << w.file;
        EXPECT_EQ(window_step(r, 0, 50, 100), 116) << w.file; // the scroll ran to its end
        if (!w.speech) shot(r, "intro-no-speech.png");
        ASSERT_TRUE(r.step({"key Enter"}));
        EXPECT_TRUE(main_menu_shown(r)) << w.file;
    }
}

} // namespace
