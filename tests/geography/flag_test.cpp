// The flag screen: the pole, the raised flag waving from the strips of the
// bottom-left copy, help during the waving, and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics.h"
#include "tests/geography/landex_screens.h"
#include "toolkit/flags.h"

using namespace landex_test;

namespace {

// The row where strip k of the waving flag starts (66 or 67), or -1 when
// the strip there is not the bottom-left copy's strip k with the rows above
// that copy as its top.
int strip_row(const harness::run& r, int k)
{
    int last_column = k == 5 ? 30 : 29; // the next strip covers the shared column
    for (int y0 : {66, 67}) {
        bool same = true;
        for (int dy = 0; dy <= 100 && same; ++dy)
            for (int dx = 0; dx <= last_column && same; ++dx)
                same = r.pixel(0, 225 + 30 * k + dx, y0 + dy) == r.pixel(0, 20 + 30 * k + dx, 195 + dy);
        if (same) return y0;
    }
    return -1;
}

// True when the six strips stand in the ripple: odd strips one row apart
// from even ones.
bool waving(const harness::run& r)
{
    int rows[6];
    for (int k = 0; k < 6; ++k) {
        rows[k] = strip_row(r, k);
        if (rows[k] < 0) return false;
    }
    for (int k = 1; k < 6; ++k)
        if (rows[k] == rows[k - 1]) return false;
    return true;
}

std::vector<std::uint8_t> local_flag(int c, int x, int y)
{
    local_screen();
    toolkit::draw_flag(c, x, y);
    return local_pixels(x, y, x + 180, y + 90);
}

TEST(CountryFlags, EachIsItsCountrysFlagOfTheNineties)
{
    struct probe {
        int type, dx, dy, colour;
    } probes[] = {
        {2, 20, 20, 4},    {2, 90, 31, 2},
        {2, 90, 46, 4},    {2, 77, 58, 2},  // Morocco: a green pentagram on red
        {5, 20, 20, 2},    {5, 150, 80, 2}, // Libya: plain green
        {6, 20, 15, 4},    {6, 20, 45, 15},
        {6, 20, 75, 0},    {6, 90, 44, 14}, // Egypt: the eagle in gold
        {7, 100, 15, 4},   {7, 100, 45, 15},
        {7, 100, 75, 0},   {7, 5, 45, 2},    // Sudan
        {9, 20, 20, 9},    {9, 92, 40, 15},  // Somalia
        {10, 5, 5, 2},     {10, 170, 85, 2}, // Saudi Arabia: green
        {12, 20, 20, 4},   {12, 20, 24, 15},
        {12, 20, 66, 15},  {12, 20, 70, 4}, // Lebanon: 1:2:1
        {12, 90, 45, 2},   {12, 62, 59, 2},
        {12, 90, 63, 6},   {12, 104, 36, 15}, // its cedar: tiers, trunk
        {15, 5, 15, 4},    {15, 5, 45, 15},
        {15, 5, 75, 0},    {15, 39, 42, 2}, // Iraq: stars
        {16, 5, 45, 0},    {16, 100, 15, 2},
        {16, 100, 45, 15}, {16, 100, 75, 4},                      // Kuwait
        {18, 20, 45, 15},  {18, 120, 45, toolkit::maroon_colour}, // Qatar: white and maroon
        {19, 20, 45, 4},   {19, 100, 15, 2},
        {19, 100, 45, 15}, {19, 100, 75, 0}, // the Emirates
        {20, 40, 50, 4},   {20, 100, 15, 15},
        {20, 100, 45, 4},  {20, 100, 75, 2}, // Oman
        {21, 90, 15, 4},   {21, 90, 45, 15},
        {21, 90, 75, 0}, // Yemen: no star since 1990
    };
    for (const probe& p : probes) {
        local_screen();
        toolkit::draw_flag(p.type, 210, 110);
        EXPECT_EQ(pc::getpixel(210 + p.dx, 110 + p.dy), static_cast<unsigned>(p.colour))
            << "type " << p.type << " at " << p.dx << "," << p.dy;
        EXPECT_EQ(pc::getpixel(210, 110), 0u); // the black frame
    }
    // The white inscription and sword of Saudi Arabia, the green takbir of
    // Iraq and the white emblem of Oman are there.
    auto count = [](int type, int colour, int x1, int y1, int x2, int y2) {
        local_screen();
        toolkit::draw_flag(type, 210, 110);
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pc::getpixel(210 + x, 110 + y) == static_cast<unsigned>(colour);
        return n;
    };
    EXPECT_GT(count(10, 15, 19, 17, 165, 55), 300);
    EXPECT_GT(count(10, 15, 19, 60, 165, 75), 60);
    EXPECT_GT(count(15, 2, 104, 33, 126, 55), 30);
    EXPECT_GT(count(15, 2, 52, 33, 76, 56), 30);
    EXPECT_GT(count(20, 15, 5, 3, 40, 28), 40);
    // Morocco's pentagram stands a third of the flag's height.
    int top = 90, bottom = 0;
    local_screen();
    toolkit::draw_flag(2, 210, 110);
    for (int y = 1; y < 90; ++y)
        for (int x = 60; x <= 120; ++x)
            if (pc::getpixel(210 + x, 110 + y) == 2) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(bottom - top + 1, 29);
    EXPECT_LE(bottom - top + 1, 33);
}

TEST(CountryFlags, BahrainHasEightWhitePointsAndQatarNine)
{
    // The white runs down the column just inside the points' tips.
    for (auto [type, points] : {std::pair{17, 8}, std::pair{18, 9}}) {
        local_screen();
        toolkit::draw_flag(type, 210, 110);
        int runs = 0;
        bool white = false;
        for (int y = 1; y < 90; ++y) {
            bool w = pc::getpixel(210 + 58, 110 + y) == 15;
            runs += w && !white;
            white = w;
        }
        EXPECT_EQ(runs, points) << "type " << type;
        EXPECT_EQ(pc::getpixel(210 + 52, 110 + 1), 15u) << "type " << type; // the line starts at a notch
    }
}

TEST(FlagScreen, QatarsMaroonIsShownAndThePaletteComesBack)
{
    harness::run r("landex", {}, landex_options());
    ASSERT_TRUE(r.step(open_country_entry(18, 3)));
    EXPECT_EQ(r.pixel(0, 20 + 120, 200 + 45), static_cast<unsigned>(toolkit::maroon_colour));
    EXPECT_EQ(r.palette(toolkit::maroon_colour), toolkit::maroon_ega_value);
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_EQ(r.palette(toolkit::maroon_colour), pc::getdefaultpalette()->colors[toolkit::maroon_colour]);
}

TEST(FlagScreen, TheFlagIsRaisedBesideThePoleAndWavesFromTheLeftCopy)
{
    for (int c : {1, 6, 10, 15, 20}) {
        SCOPED_TRACE("country " + std::to_string(c));
        harness::run r("landex", {}, landex_options());
        // The raise takes a second.
        ASSERT_TRUE(r.step(harness::joined({open_country_entry(c, 3), {"wait 1000"}})));
        // The pole stays whole; the foot of the pole is empty again.
        EXPECT_EQ(pixels(r, 0, 222, 64, 224, 290), std::vector<std::uint8_t>(3 * 227, 0));
        EXPECT_EQ(pixels(r, 0, 225, 168, 405, 290), std::vector<std::uint8_t>(181 * 123, 14));
        EXPECT_EQ(pixels(r, 0, 20, 200, 200, 290), local_flag(c, 20, 200));
        EXPECT_EQ(pixels(r, 0, 430, 200, 610, 290), local_flag(c, 430, 200));
        EXPECT_TRUE(waving(r));
        // The ripple turns over from one pass to the next.
        int before = strip_row(r, 0);
        bool turned = false;
        for (int i = 0; i < 6 && !turned; ++i) {
            ASSERT_TRUE(r.step({"wait 25"}));
            turned = waving(r) && strip_row(r, 0) != before;
        }
        EXPECT_TRUE(turned);
    }
}

// The longest gap between two journal lines from `mark` on, in ms.
long longest_quiet(const harness::run& r, std::size_t mark)
{
    std::vector<std::string> lines = r.journal();
    long longest = 0;
    for (std::size_t i = mark + 1; i < lines.size(); ++i)
        longest = std::max(longest, std::stol(lines[i]) - std::stol(lines[i - 1]));
    return longest;
}

TEST(FlagScreen, TheRaiseTakesAboutASecond)
{
    // Enter's tune, the raise, and Esc's tune as soon as the screen reads
    // keys: the quiet between the two tunes is the raise, 26 steps of 40 ms.
    for (bool real_time : {false, true}) {
        harness::options o = landex_options();
        o.real_time = real_time;
        harness::run r("landex", {}, o);
        std::vector<std::string> keys = open_country_entry(7, 3);
        keys.pop_back();
        ASSERT_TRUE(r.step(keys));
        std::size_t mark = r.journal().size();
        ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
        if (real_time) {
            EXPECT_GE(longest_quiet(r, mark), 1040);
            EXPECT_LT(longest_quiet(r, mark), 2500);
        } else {
            EXPECT_NEAR(longest_quiet(r, mark), 1040, 5);
        }
    }
}

TEST(FlagScreen, HelpDuringTheWavingThenTheWavingGoesOn)
{
    harness::run r("landex", {}, landex_options());
    ASSERT_TRUE(r.step(open_country_entry(4, 3)));
    std::vector<std::uint8_t> copies = pixels(r, 0, 0, 180, 639, 349);
    ASSERT_TRUE(r.step({"key F1", "wait 1000"}));
    // The help box over the top of the screen.
    EXPECT_NE(pixels(r, 0, 102, 89, 550, 180), std::vector<std::uint8_t>(449 * 92, 14));
    EXPECT_FALSE(waving(r));
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_EQ(pixels(r, 0, 0, 180, 639, 349), copies);
    EXPECT_TRUE(waving(r));
    EXPECT_FALSE(r.finished());
}

TEST(FlagScreen, APlainKeyBeepsAnArrowDoesNothingEnterLeaves)
{
    harness::run r("landex", {}, landex_options());
    ASSERT_TRUE(r.step(open_country_entry(13, 3)));
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key Up", "key Left", "wait 200"}));
    EXPECT_EQ(count(events_from(r, mark), "bell"), 0);
    EXPECT_TRUE(waving(r));
    mark = r.events().size();
    ASSERT_TRUE(r.step({"key z", "wait 200"}));
    EXPECT_EQ(count(events_from(r, mark), "bell"), 1);
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_EQ(country_menu_title(r), expected_country_menu_title(13));
    EXPECT_TRUE(country_entry_inverted(r, 0));
}

} // namespace
