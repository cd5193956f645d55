// Menus and the help box, end to end through the probe program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/harness/harness.h"

namespace {

bool has(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Row r of the probe's menu is inverted (white bar turned black).
bool inverted(const harness::run& r, int row) { return r.pixel(0, 300, 111 + 25 * row + 12) == 0; }

TEST(Menu, ArrowsWrapAndKeepOneBarInverted)
{
    harness::run r("toolkit-probe", {"main", "menu"});
    ASSERT_TRUE(r.sync());
    EXPECT_TRUE(inverted(r, 0));
    ASSERT_TRUE(r.step({"key Up"}));
    EXPECT_TRUE(inverted(r, 3));
    EXPECT_FALSE(inverted(r, 0));
    ASSERT_TRUE(r.step({"key Down"}));
    EXPECT_TRUE(inverted(r, 0));
    EXPECT_FALSE(inverted(r, 3));
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Down", "key Down"}));
    EXPECT_TRUE(inverted(r, 0));
    ASSERT_TRUE(r.step({"key Left", "key z"}));
    int bells = 0;
    for (const std::string& e : r.events()) bells += e == "bell";
    EXPECT_EQ(bells, 2);
}

TEST(Menu, AClickFlashesItsRowAndConfirmsItAGapDoesNothing)
{
    harness::run r("toolkit-probe", {"main", "menu"});
    ASSERT_TRUE(r.sync());
    // Row 0 is y 111..134, the gap 135, row 1 136..159.
    ASSERT_TRUE(r.step({"click 300 135"}));
    EXPECT_TRUE(inverted(r, 0));
    EXPECT_FALSE(has(r.events(), "text chose 0"));
    std::int64_t before = r.now_ms();
    ASSERT_TRUE(r.step({"click 300 170", "wait 1000"}));
    EXPECT_TRUE(inverted(r, 2));
    EXPECT_FALSE(inverted(r, 0));
    EXPECT_TRUE(has(r.events(), "text chose 2"));
    EXPECT_GE(r.now_ms() - before, 350); // seven flashes of 50 ms
    // A click on the current row flashes it and confirms it.
    ASSERT_TRUE(r.step({"click 300 170", "wait 1000"}));
    EXPECT_TRUE(inverted(r, 2));
    int chose = 0;
    for (const std::string& e : r.events()) chose += e == "text chose 2";
    EXPECT_EQ(chose, 2);
    // Outside the column: nothing.
    ASSERT_TRUE(r.step({"click 100 190"}));
    EXPECT_TRUE(inverted(r, 2));
}

TEST(HelpBox, RestoresTheScreenAndParksItOnPageOne)
{
    for (const char* prog : {"main", "history"}) {
        harness::run r("toolkit-probe", {prog, "help", "0"});
        ASSERT_TRUE(r.sync());
        std::vector<std::uint8_t> before;
        for (int y = 89; y <= 182; ++y)
            for (int x = 102; x <= 553; ++x) before.push_back(r.pixel(0, x, y));
        ASSERT_TRUE(r.step({"key x", "wait 1000"})); // open it; past the help tune
        EXPECT_EQ(r.pixel(0, 110, 95), 14) << prog;  // the yellow box
        EXPECT_EQ(r.pixel(0, 552, 181), 6) << prog;  // its shadow
        // F1 inside only rings the bell; the right button closes it like Esc.
        ASSERT_TRUE(r.step({"key F1"}));
        EXPECT_TRUE(has(r.events(), "bell"));
        EXPECT_EQ(r.pixel(0, 110, 95), 14);
        ASSERT_TRUE(r.step({"rclick", "wait 1000"}));
        EXPECT_TRUE(has(r.events(), "text closed 1"));
        std::size_t i = 0;
        for (int y = 89; y <= 182; ++y)
            for (int x = 102; x <= 553; ++x) ASSERT_EQ(r.pixel(0, x, y), before[i++]) << prog << " " << x << "," << y;
        // The screen under the box was parked on page 1: in place, or (the
        // history module's copy) in two halves at the top left.
        bool halves = std::string(prog) == "history";
        i = 0;
        for (int y = 89; y <= 182; ++y)
            for (int x = 102; x <= 553; ++x) {
                int px = halves ? (x <= 342 ? x - 102 : x - 343) : x;
                int py = halves ? (x <= 342 ? y - 89 : y - 89 + 100) : y;
                ASSERT_EQ(r.pixel(1, px, py), before[i++]) << prog << " " << x << "," << y;
            }
        EXPECT_EQ(r.pixel(1, 600, 300), 5); // the rest of page 1 is untouched
    }
}

TEST(HelpBox, WithoutAStashTheBigFontIsReadAgainAfterwards)
{
    for (long farheap : {1000L, -1L}) {
        harness::options o;
        o.farheap = farheap;
        harness::run r("toolkit-probe", {"main", "help", "1"}, o);
        ASSERT_TRUE(r.step({"key x", "wait 1000"}));
        // The font is in memory; take its file away while the box is open.
        std::remove((r.dir + "/usedfont.dat").c_str());
        ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
        if (farheap >= 0) {
            EXPECT_EQ(r.exit_code(), 2);
            EXPECT_NE(r.text_screen().find("usedfont.dat"), std::string::npos);
        } else {
            EXPECT_FALSE(r.finished());
            EXPECT_TRUE(has(r.events(), "text closed 1"));
        }
    }
}

TEST(Confirm, F1HelpsInTheGeographyModuleAndTheQuizOnly)
{
    struct row {
        const char* prog;
        bool helps;
    } rows[] = {{"geography", true}, {"quiz", true}, {"history", false}, {"main", false}};
    for (const row& w : rows) {
        harness::run r("toolkit-probe", {w.prog, "confirm"});
        ASSERT_TRUE(r.step({"key F1", "wait 1000"}));
        bool box = r.pixel(0, 110, 95) == 14;
        EXPECT_EQ(box, w.helps) << w.prog;
        if (box) {
            ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
        }
        ASSERT_TRUE(r.step({"key Up", "key Enter", "wait 1000"}));
        int bells = 0;
        for (const std::string& e : r.events()) bells += e == "bell";
        // The quiz drops other extended keys silently; the others ring.
        int expected = (std::string(w.prog) == "quiz" ? 0 : 1) + (w.helps ? 0 : 1);
        EXPECT_EQ(bells, expected) << w.prog;
        EXPECT_TRUE(has(r.events(), "text confirmed 1")) << w.prog;
    }
}

} // namespace
