// The two fact sheets and the chart sheet: which rows carry ink where a
// value is or is not known, and where the bars and their values stand. The
// sheets' exact pictures are the reference screens of tests/golden/landex.keys
// (general facts of countries 1, 2, 11 and 20, resources of 1, 2 and 10, the
// charts of 1 and 17).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geography/chart.h"
#include "geography/countries.h"
#include "geography/facts.h"
#include "tests/geography/landex_screens.h"
#include "toolkit/fail.h"

using namespace landex_test;

namespace {

constexpr int sheet_yellow = 14, chart_white = 15;

// The pixels of a band of the visible page that are not the background.
int ink(const harness::run& r, int x1, int y1, int x2, int y2, int background)
{
    int n = 0;
    for (std::uint8_t p : pixels(r, 0, x1, y1, x2, y2)) n += p != background;
    return n;
}

TEST(GeneralSheet, TheDateRowShowsOnlyWhatIsKnown)
{
    // The day (x 380 to 420) and the year (x 230 to 285) of the independence
    // date; the month, "the year" or "none" stand between them.
    struct row {
        int country;
        bool day, year;
    } rows[] = {
        {1, true, true},   // 28 November 1960
        {11, true, true},  // 15 November 1988, the declaration
        {13, true, true},  // 17 April 1946
        {20, false, true}, // the year 1650
    };
    for (const row& w : rows) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(open_country_entry(w.country, 0)));
        std::string what = "country " + std::to_string(w.country);
        EXPECT_EQ(ink(r, 380, 245, 420, 268, sheet_yellow) > 0, w.day) << what;
        EXPECT_EQ(ink(r, 230, 245, 285, 268, sheet_yellow) > 0, w.year) << what;
        EXPECT_GT(ink(r, 290, 245, 372, 268, sheet_yellow), 0) << what;
    }
}

TEST(GeneralSheet, TheBordersTakeASecondLineOnlyWhereThereIsOne)
{
    for (int c = 1; c <= geography::country_count; ++c) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(open_country_entry(c, 0)));
        bool more = geography::general_sheet_of(c).neighbours_more != nullptr;
        EXPECT_GT(ink(r, 6, 270, 633, 293, sheet_yellow), 0) << "country " << c;
        EXPECT_EQ(ink(r, 6, 295, 633, 318, sheet_yellow) > 0, more) << "country " << c;
    }
}

TEST(ResourcesSheet, OilShowsNoneForZeroAndTheUnitOnlyWithAnOutput)
{
    // The unit "million tons" (right edge at x 260) follows an output; none
    // stands alone.
    for (int c : {1, 2, 10}) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(open_country_entry(c, 2)));
        bool output = geography::resources_sheet_of(c).oil > 0;
        EXPECT_EQ(ink(r, 170, 200, 260, 223, sheet_yellow) > 0, output) << "country " << c;
        EXPECT_GT(ink(r, 280, 200, 340, 223, sheet_yellow), 0) << "country " << c; // the figure, or "none"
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
            // After the liberation of 1991 Kuwait had about half its people
            // of before the war; they came back from 1992 on.
            EXPECT_GT(bar_top(r, 1), bar_top(r, 2));
            EXPECT_GT(bar_top(r, 2), bar_top(r, 3));
        }
        if (c != 1) continue;
        // Each bar's value stands 20 rows above its top, its last digit at x 42 + 45i.
        const auto& series = geography::chart_of(1).population;
        for (int i = 0; i < 5; ++i) {
            int top = bar_top(r, i);
            std::string digits = std::to_string(series[i]);
            int right = 42 + 45 * i + 6, left = right - 6 - 7 * (static_cast<int>(digits.size()) - 1);
            std::string what = "bar " + std::to_string(i);
            // Eight rows of digits from 20 rows above the bar, the rows between
            // them and the bar's top face clear.
            EXPECT_GT(ink(r, left, top - 20, right, top - 13, chart_white), 0) << what;
            EXPECT_EQ(ink(r, left, top - 12, right, top - 6, chart_white), 0) << what;
            EXPECT_EQ(ink(r, left, top - 24, right, top - 21, chart_white), 0) << what;
            // Clear of its neighbours' values.
            EXPECT_EQ(ink(r, left - 8, top - 20, left - 1, top - 8, chart_white), 0) << what;
            EXPECT_EQ(ink(r, right + 1, top - 20, right + 8, top - 8, chart_white), 0) << what;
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

TEST(ChartSheet, TheDensityIsThePopulationShownOverTheArea)
{
    // The sheet shows the 1993 population: a pupil who divides it by the
    // area of the general sheet gets the density shown.
    for (int c = 1; c <= geography::country_count; ++c) {
        double people = geography::chart_of(c).population[3] * 1000.0;
        double area = geography::general_sheet_of(c).area;
        EXPECT_EQ(geography::chart_of(c).density, static_cast<int>(std::lround(people / area))) << "country " << c;
    }
}

TEST(ResourcesSheet, OilFiguresKeepTheirHundredths)
{
    EXPECT_EQ(geography::oil_text(41000), "410.0");
    EXPECT_EQ(geography::oil_text(500), "5.0");
    EXPECT_EQ(geography::oil_text(2), "0.02"); // a few thousand tonnes is not none
    EXPECT_EQ(geography::oil_text(4340), "43.4");
    EXPECT_EQ(geography::oil_text(1205), "12.05");
}

TEST(FileError, SaysInArabicWhichFileCannotBeOpened)
{
    // Two Arabic lines in the glyph font, the file's name in Latin between
    // them, the English line beneath; nothing where the font itself failed.
    local_screen();
    ASSERT_TRUE(
        toolkit::show_file_error("tree.dat", "ju`v tjp hglgt :", "jH;] lk ,[,]i>", "Cannot open \"tree.dat\"."));
    auto band = [](int y1, int y2) {
        std::vector<std::uint8_t> p = local_pixels(41, y1, 599, y2);
        return std::count_if(p.begin(), p.end(), [](std::uint8_t v) { return v != 0; });
    };
    EXPECT_GT(band(115, 136), 0); // the first Arabic line
    EXPECT_GT(band(150, 158), 0); // the name
    EXPECT_GT(band(175, 196), 0); // the second Arabic line
    EXPECT_GT(band(225, 233), 0); // English
    local_screen();
    EXPECT_FALSE(toolkit::show_file_error("usedfont.dat", "ju`v tjp hglgt :", "jH;] lk ,[,]i>", "x"));
    EXPECT_EQ(band(41, 349), 0);
}
