// The two comparisons: the exchange rows, the clocks' hands and shifted
// hours, and the quarter-hour chime.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "geography/compare.h"
#include "geography/countries.h"
#include "platform/graphics.h"
#include "tests/geography/landex_screens.h"
#include "toolkit/text.h"

using namespace landex_test;
using toolkit::draw_text;

namespace {

std::vector<std::string> compare(int entry, int a, int b)
{
    std::vector<std::string> keys;
    for (int i = 0; i < entry; ++i) keys.push_back("key Down");
    keys.push_back("key Enter");
    keys.push_back("wait 1000");
    for (int c : {a, b})
        for (const std::string& k : choose_country(c)) keys.push_back(k);
    return keys;
}

TEST(RateComparison, RatesToTwoDecimalsAndOneAfterItsNoun)
{
    // Upper row: r1 units of a | one unit of b; lower row: one unit of a |
    // r2 units of b. "One" follows its noun and agrees with it.
    struct row {
        int a, b;
        const char* upper; // the digits as stored, reversed
        const char* lower;
        const char* one_a; // واحد / واحدة after a's unit, and after b's
        const char* one_b;
        int upper_unit_x = 450; // a long rate moves its unit left
    } rows[] = {
        {1, 1, "00>1", "00>1", ",hp]m", ",hp]m"},        // أوقية واحدة
        {1, 2, "85>9", "01>0", ",hp]m", ",hp]"},         // 81.45 / 8.5 and back
        {12, 16, "30>1303", "33000>0", ",hp]m", ",hp]"}, // 879 / 0.29; two significant digits
        {10, 13, "33>0", "99>2", ",hp]", ",hp]m"},       // 3.75 / 11.225; ريال واحد، ليرة واحدة
        {21, 13, "70>1", "39>0", ",hp]", ",hp]m"},       // the official rates: 12.01 / 11.225
    };
    for (const row& w : rows) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(compare(3, w.a, w.b)));
        const char* unit_a = geography::money_of(w.a).unit;
        const char* unit_b = geography::money_of(w.b).unit;
        int na = static_cast<int>(std::strlen(unit_a)), nb = static_cast<int>(std::strlen(unit_b));
        local_screen();
        pc::setfillstyle(pc::SOLID_FILL, 14);
        pc::bar(0, 0, 639, 349);
        pc::setcolor(0);
        pc::line(322, 189, 322, 322);
        draw_text(w.upper, 600, 220, 0, 1);
        draw_text(unit_a, w.upper_unit_x, 220, 0, 1);
        draw_text(unit_b, 300, 220, 0, 1);
        draw_text(w.one_b, 300 - 13 * (nb + 1), 220, 0, 1);
        draw_text(unit_a, 600, 244, 0, 1);
        draw_text(w.one_a, 600 - 13 * (na + 1), 244, 0, 1);
        draw_text(w.lower, 300, 244, 0, 1);
        draw_text(unit_b, 150, 244, 0, 1);
        EXPECT_EQ(pixels(r, 0, 6, 220, 633, 267), local_pixels(6, 220, 633, 267)) << w.a << " and " << w.b;
    }
}

TEST(RateComparison, RateTexts)
{
    struct {
        float value;
        const char* text;
    } cases[] = {{1.0f, "1.00"},    {81.45f / 8.5f, "9.58"}, {879.0f / 3.75f, "234.40"}, {0.29f / 879.0f, "0.00033"},
                 {0.0105f, "0.01"}, {0.0099f, "0.0099"}};
    for (const auto& c : cases) EXPECT_EQ(geography::rate_text(c.value), c.text) << c.value;
    EXPECT_TRUE(geography::feminine_unit("gdvm"));  // ليرة
    EXPECT_FALSE(geography::feminine_unit("vdhg")); // ريال
}

TEST(ClockHands, AtTwelveAllThreePointStraightUp)
{
    local_screen();
    geography::draw_clock_hands(12, 0, 0, 150, 100);
    // Up the centre column from the centre dot: hour, minute, then the
    // second hand, whose tip is cut off at the top of the picture. Each tip
    // is one row short of its half-axis: the sine of the angle falls just
    // short of -1 with this pi, and its product is rounded up; for the same
    // reason the hour hand (at 270 degrees) leans one column right at its
    // upper end.
    for (int y = 100; y <= 136; ++y) {
        unsigned want = y < 106 ? 3 : y < 116 ? 1 : 2;
        EXPECT_TRUE(pc::getpixel(210, y) == want || (want == 2 && pc::getpixel(211, y) == want)) << y;
    }
    EXPECT_EQ(pc::getpixel(210, 140), 12u);
    EXPECT_EQ(pc::getpixel(211, 110), 7u);
}

TEST(ClockHands, TheSecondClockShiftsByTheDifferenceOfTheOffsets)
{
    struct row {
        int hour, first, second, shown;
    } rows[] = {{1, 0, 4, 5}, {1, 4, 0, 21}, {23, 0, 4, 3}, {5, 2, 2, 5}, {0, 3, 0, 21}};
    for (const row& w : rows) EXPECT_EQ(geography::shifted_hour(w.hour, w.first, w.second), w.shown);
}

// The clock picture pasted at (x, 100).
std::vector<std::uint8_t> clock_at(const harness::run& r, int x) { return pixels(r, 0, x, 100, x + 115, 180); }

std::vector<std::uint8_t> local_clock(int h, int m, int s)
{
    local_screen();
    geography::draw_clock_hands(h, m, s, 150, 100);
    return local_pixels(150, 100, 265, 180);
}

TEST(ClockComparison, ShowsTheSameMomentShiftedForTheSecondCountry)
{
    struct row {
        int a, b, right_hour; // countries 1 and 19: offsets 0 and 4
    } rows[] = {{1, 19, 5}, {19, 1, 21}, {5, 5, 1}};
    for (const row& w : rows) {
        harness::options o = landex_options();
        o.time = "2026-12-22T01:30:00";
        harness::run r("landex", {}, o);
        ASSERT_TRUE(r.step(compare(2, w.a, w.b)));
        // Find the second the left clock shows, then the right must match it.
        int found = -1;
        for (int s = 0; s < 60 && found < 0; ++s)
            if (clock_at(r, 150) == local_clock(1, 30, s)) found = s;
        ASSERT_GE(found, 0) << w.a << " and " << w.b;
        EXPECT_EQ(clock_at(r, 350), local_clock(w.right_hour, 30, found)) << w.a << " and " << w.b;
    }
}

TEST(ClockComparison, ChimesOnlyInTheFirstSecondOfAQuarterHour)
{
    struct row {
        const char* start;
        long chime_from; // ms into the run, or -1: no chime in the first 10 s
    } rows[] = {
        {"2026-12-22T01:14:54", 6000}, {"2026-12-22T01:59:54", 6000}, {"2026-12-22T01:44:53", 7000},
        {"2026-12-22T01:16:54", -1},   {"2026-12-22T01:01:54", -1},
    };
    for (const row& w : rows) {
        harness::options o = landex_options();
        o.time = w.start;
        harness::run r("landex", {}, o);
        ASSERT_TRUE(r.step(compare(2, 3, 7)));
        // The selection screens sound tones of their own before the clocks.
        std::size_t mark = r.journal().size();
        ASSERT_LT(r.now_ms(), 5000);
        ASSERT_TRUE(r.step({"wait 10000"}));
        std::vector<std::string> lines = r.journal();
        std::vector<long> chimes;
        for (std::size_t i = mark; i < lines.size(); ++i)
            if (lines[i].substr(lines[i].find(' ') + 1) == "sound 2000") chimes.push_back(std::stol(lines[i]));
        if (w.chime_from < 0) {
            EXPECT_TRUE(chimes.empty()) << w.start;
            continue;
        }
        ASSERT_FALSE(chimes.empty()) << w.start;
        // Two tones a chime; each chime begins within that second.
        EXPECT_EQ(chimes.size() % 2, 0u) << w.start;
        for (std::size_t i = 0; i < chimes.size(); i += 2) {
            EXPECT_GE(chimes[i], w.chime_from) << w.start;
            EXPECT_LT(chimes[i], w.chime_from + 1000) << w.start;
            EXPECT_EQ(chimes[i + 1] - chimes[i], 200) << w.start;
        }
    }
}

} // namespace
