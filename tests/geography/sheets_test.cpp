// The two fact sheets and the chart sheet, row by row against the same
// texts drawn on the test's own screen.
#include <gtest/gtest.h>

#include <functional>

#include "geography/chart.h"
#include "geography/countries.h"
#include "platform/graphics.h"
#include "tests/geography/landex_screens.h"
#include "toolkit/text.h"

using namespace landex_test;
using toolkit::draw_digits;
using toolkit::draw_text;

namespace {

// A band of the screen as it should look: yellow, then the drawing.
std::vector<std::uint8_t> expected_band(int x1, int y1, int x2, int y2, const std::function<void()>& draw)
{
    local_screen();
    pc::setfillstyle(pc::SOLID_FILL, 14);
    pc::bar(0, 0, 639, 349);
    draw();
    return local_pixels(x1, y1, x2, y2);
}

// Where two bands of the same width first differ, for the failure message.
std::string first_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int x1, int y1,
                             int x2)
{
    int w = x2 - x1 + 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "first difference at (" + std::to_string(x1 + static_cast<int>(i) % w) + ", " +
                   std::to_string(y1 + static_cast<int>(i) / w) + "): " + std::to_string(a[i]) + " against " +
                   std::to_string(b[i]);
    return a.size() == b.size() ? "" : "sizes differ";
}

// A band of a run's screen against the same band drawn here.
void expect_band(const harness::run& r, int x1, int y1, int x2, int y2, const std::function<void()>& draw,
                 const std::string& what)
{
    std::vector<std::uint8_t> seen = pixels(r, 0, x1, y1, x2, y2), want = expected_band(x1, y1, x2, y2, draw);
    EXPECT_TRUE(seen == want) << what << ": " << first_difference(seen, want, x1, y1, x2);
}

// The row of the independence date on the general sheet, with its label.
std::function<void()> date_row(const std::function<void()>& values)
{
    return [values] {
        draw_text("jhvdo hbsjrbg :", 620, 245, 0, 1); // تاريخ الاستقلال :
        values();
    };
}

TEST(GeneralSheet, TheDateRowShowsOnlyWhatIsKnown)
{
    // Numbers read left to right: the layout text holds their digits reversed.
    struct row {
        int country;
        std::function<void()> values;
    } rows[] = {
        {1,
         [] {
             draw_text("82", 400, 245, 0, 1);
             draw_text("k,tlfv", 360, 245, 0, 1);
             draw_text("0691", 270, 245, 0, 1);
         }},
        // No day and no year, only "none".
        {11, [] { draw_text("b d,[]", 360, 245, 0, 1); }},
        // No day: "the year" 1650.
        {20,
         [] {
             draw_text("uhl", 360, 245, 0, 1);
             draw_text("0561", 270, 245, 0, 1);
         }},
    };
    for (const row& w : rows) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(open_country_entry(w.country, 0)));
        expect_band(r, 6, 245, 633, 268, date_row(w.values), "country " + std::to_string(w.country));
    }
}

TEST(GeneralSheet, TheBordersTakeASecondLineOnlyWhereThereIsOne)
{
    for (int c : {1, 2}) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(open_country_entry(c, 0)));
        const geography::general_sheet_row& facts = geography::general_sheet_of(c);
        std::string what = "country " + std::to_string(c);
        expect_band(
            r, 6, 270, 633, 318,
            [&] {
                draw_text("hgp],] :", 620, 270, 0, 1);
                draw_text(facts.neighbours, 490, 270, 0, 1);
                if (facts.neighbours_more) draw_text(facts.neighbours_more, 490, 295, 0, 1);
            },
            what);
        // The capital, and the area in square kilometres with its raised 2.
        expect_band(
            r, 6, 195, 633, 218,
            [&] {
                draw_text("hguhwlm :", 620, 195, 0, 1);
                draw_text(facts.capital, 490, 195, 0, 1);
                draw_text("hglshpm :         ;l", 270, 195, 0, 1);
                draw_digits("2", 13, 195, 1);
                draw_text(c == 1 ? "0000301" : "000644", 140, 195, 0, 1);
            },
            what);
    }
}

TEST(ResourcesSheet, OilShowsNoneForZeroAndTenthsWithTheDecimalGlyph)
{
    struct row {
        int country;
        std::function<void()> value;
    } rows[] = {
        {1, [] { draw_text("b d,[]", 326, 200, 0, 1); }},
        // 410.0 million tons: the point is the glyph of '>'.
        {10,
         [] {
             draw_text("0>014", 340, 200, 0, 1);
             draw_text("lgd,k 'k", 260, 200, 0, 1);
         }},
        {2,
         [] {
             draw_text("5>0", 340, 200, 0, 1);
             draw_text("lgd,k 'k", 260, 200, 0, 1);
         }},
    };
    for (const row& w : rows) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(open_country_entry(w.country, 2)));
        expect_band(
            r, 6, 200, 633, 223,
            [&] {
                draw_text("hTkjh[ lk hgfjv,g :", 610, 200, 0, 1);
                w.value();
            },
            "country " + std::to_string(w.country));
    }
}

// The y of the top edge of bar i on a chart sheet: the first row of the
// bar's black outline above its colour, in the bar's middle column.
int bar_top(const harness::run& r, int i)
{
    int x = 15 + 45 * i + 15;
    for (int y = 299; y > 40; --y)
        if (r.pixel(0, x, y) != i + 1) return y;
    return -1;
}

TEST(ChartSheet, EveryCountrysTallestBarReachesRow150)
{
    for (int c = 1; c <= 21; ++c) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(open_country_entry(c, 1)));
        EXPECT_EQ(bar_top(r, 4), 150) << "country " << c;
        if (c == 16) {
            EXPECT_GT(bar_top(r, 3), bar_top(r, 2)); // 1993 below 1992
        }
        if (c == 17) {
            // A density of three digits: the unit further left, clear of
            // it, the raised 2 after it, right of the chart's frame.
            expect_band(
                r, 241, 275, 631, 299,
                [] {
                    draw_text("hg;ehtm hgs;hkdm :", 610, 275, 0, 1);
                    draw_text("668", 370, 275, 0, 1);
                    draw_text("kslm ;l", 328, 275, 0, 1);
                    draw_digits("2", 242, 275, 1);
                },
                "three-digit density");
        }
        if (c != 1) continue;
        // 2122 thousand as millions, 3.1 with its percent sign, 2 a square kilometre.
        expect_band(
            r, 245, 215, 631, 299,
            [] {
                draw_text("u]] hgs;hk :", 610, 215, 0, 1);
                draw_text("221>2", 450, 215, 0, 1);
                draw_text("lgd,k kslm", 362, 215, 0, 1); // مليون نسمة
                draw_text("lu]g hgkl, hgs;hkd :", 610, 245, 0, 1);
                draw_text("1>3", 348, 245, 0, 1);
                // The percent sign 6 pixels left of the number's first digit.
                pc::setcolor(0);
                pc::line(315, 245, 307, 260);
                pc::rectangle(315, 259, 316, 260);
                pc::rectangle(307, 245, 306, 246);
                draw_text("hg;ehtm hgs;hkdm :", 610, 275, 0, 1);
                draw_text("2", 370, 275, 0, 1);
                draw_text("kslm ;l", 330, 275, 0, 1);
                draw_digits("2", 244, 275, 1);
            },
            "numbers");
        // Each bar's value stands 20 rows above its top, its last digit at x 42 + 45i.
        const auto& series = geography::chart_of(1).population;
        for (int i = 0; i < 5; ++i) {
            int top = bar_top(r, i);
            std::string digits = std::to_string(series[i]);
            int right = 42 + 45 * i + 6, left = right - 6 - 7 * (static_cast<int>(digits.size()) - 1);
            expect_band(
                r, left, top - 20, right, top - 8,
                [&] {
                    pc::setfillstyle(pc::SOLID_FILL, 15);
                    pc::bar(left, top - 20, right, top - 8);
                    draw_digits(digits.c_str(), 42 + 45 * i, top - 20, 1);
                },
                "bar " + std::to_string(i));
        }
    }
}

TEST(BarChart, HeightsGoUpToTheNextWholePixel)
{
    struct row {
        std::int32_t values[5];
        std::int32_t heights[5];
    } rows[] = {
        // A unit of 10: one unit and a little more is two pixels.
        {{1500, 11, 10, 0, 1}, {150, 2, 1, 0, 1}},
        {{2122, 2627, 1548, 1996, 2058}, {122, 150, 89, 114, 118}},
        // No positive value: no unit and no bars.
        {{0, 0, -5, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const row& w : rows) {
        std::int32_t h[5];
        geography::bar_heights(w.values, 150, h);
        EXPECT_EQ(std::vector<std::int32_t>(h, h + 5), std::vector<std::int32_t>(w.heights, w.heights + 5));
    }
}

} // namespace
