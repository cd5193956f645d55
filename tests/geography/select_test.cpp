// The country selection screen, through the probe program.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics.h"
#include "tests/geography/landex_screens.h"
#include "toolkit/text.h"

using namespace landex_test;

namespace {

constexpr const char* browser_title = "hojv ],gm";

std::vector<std::uint8_t> map_band(const harness::run& r) { return pixels(r, 0, 0, 1, 639, 139); }

TEST(Select, ColumnMovesWrapAcrossAndWithinColumns)
{
    struct row {
        std::vector<std::string> keys;
        int country;
    } rows[] = {
        {{"key Right"}, 15},             // 1 -> leftmost column
        {{"key Left"}, 8},               // 1 -> middle column
        {{"key Right", "key Right"}, 8}, // 1 -> 15 -> 8
        {{"key Left", "key Left", "key Left"}, 1},
        {{"key Up"}, 7},                          // wraps within the column
        {{"key Up", "key Down"}, 1},              // 7 -> 1
        {{"key Right", "key Up"}, 21},            // 15 -> 21
        {{"key Right", "key Up", "key Left"}, 7}, // 21 -> 7
        {{"key Left", "key Down", "key Down", "key Right"}, 3},
    };
    harness::run r("landex-probe", {"select", browser_title});
    ASSERT_TRUE(r.sync());
    EXPECT_EQ(inverted_countries(r), std::vector<int>{1});
    for (const row& w : rows) {
        std::size_t mark = r.events().size();
        ASSERT_TRUE(r.step(w.keys));
        EXPECT_EQ(inverted_countries(r), std::vector<int>{w.country}) << w.country;
        // Each move beeps once: 2000 Hz for 2 ms.
        EXPECT_EQ(count(events_from(r, mark), "sound 2000"), static_cast<int>(w.keys.size())) << w.country;
        ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
        EXPECT_TRUE(has(events_from(r, mark), "text chose " + std::to_string(w.country)));
        // The screen starts again at country 1.
        EXPECT_EQ(inverted_countries(r), std::vector<int>{1});
    }
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_TRUE(has(r.events(), "text chose 128"));
    EXPECT_EQ(r.exit_code(), 0);
}

TEST(Select, AChangeBeepsAndRecoloursTwoCountriesABellKeyDoesNeither)
{
    harness::run r("landex-probe", {"select", browser_title});
    ASSERT_TRUE(r.sync());
    std::vector<std::uint8_t> first = map_band(r);
    std::size_t mark = r.journal().size();
    ASSERT_TRUE(r.step({"key Right"}));
    std::vector<std::string> lines = r.journal();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(mark));
    ASSERT_EQ(lines.size(), 2u);
    long on = std::stol(lines[0]), off = std::stol(lines[1]);
    EXPECT_EQ(lines[0].substr(lines[0].find(' ') + 1), "sound 2000");
    EXPECT_EQ(lines[1].substr(lines[1].find(' ') + 1), "nosound");
    EXPECT_EQ(off - on, 2);

    // Country 1 went from red to yellow and country 15 from yellow to red;
    // nothing else changed.
    std::vector<std::uint8_t> second = map_band(r);
    int was_red = 0, now_red = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] == 4) {
            ++was_red;
            EXPECT_EQ(second[i], 14) << i;
        } else if (second[i] == 4) {
            ++now_red;
            EXPECT_EQ(first[i], 14) << i;
        } else {
            ASSERT_EQ(second[i], first[i]) << i;
        }
    }
    EXPECT_GT(was_red, 0);
    EXPECT_GT(now_red, 0);

    // Back again: the first picture.
    ASSERT_TRUE(r.step({"key Left"}));
    EXPECT_EQ(map_band(r), first);

    mark = r.events().size();
    ASSERT_TRUE(r.step({"key z"}));
    EXPECT_EQ(events_from(r, mark), std::vector<std::string>{"bell"});
    EXPECT_EQ(map_band(r), first);
}

TEST(Select, AClickOnAnotherColumnMovesThereAndConfirms)
{
    harness::run r("landex-probe", {"select", browser_title});
    ASSERT_TRUE(r.sync());
    // Country 11: middle column, row 3; then country 3 in the first column.
    struct row {
        int x, y, country;
    } rows[] = {{300, 164 + 66 + 10, 11}, {500, 164 + 44 + 10, 3}, {100, 164 + 132 + 5, 21}};
    for (const row& w : rows) {
        std::size_t mark = r.journal().size();
        ASSERT_TRUE(r.step({"click " + std::to_string(w.x) + " " + std::to_string(w.y), "wait 1500"}));
        std::vector<std::string> lines = r.journal();
        long clicked = -1, chosen = -1;
        for (std::size_t i = mark; i < lines.size(); ++i) {
            std::string e = lines[i].substr(lines[i].find(' ') + 1);
            if (e == "sound 2000" && clicked < 0) clicked = std::stol(lines[i]);
            if (e == "text chose " + std::to_string(w.country)) chosen = std::stol(lines[i]);
        }
        EXPECT_GE(clicked, 0) << w.country;
        ASSERT_GE(chosen, 0) << w.country;
        // Seven flashes of 50 ms, then the stored Enter and its tune.
        EXPECT_GE(chosen - clicked, 350) << w.country;
    }
}

TEST(Select, AClickOutsideTheColumnsChangesNothing)
{
    harness::run r("landex-probe", {"select", browser_title});
    ASSERT_TRUE(r.sync());
    std::vector<std::uint8_t> before = pixels(r, 0, 0, 0, 639, 349);
    std::size_t mark = r.events().size();
    // On the map, on the line between two columns, below the list.
    ASSERT_TRUE(r.step({"click 300 100", "wait 500", "click 215 200", "wait 500", "click 300 330", "wait 500"}));
    EXPECT_TRUE(events_from(r, mark).empty());
    EXPECT_EQ(pixels(r, 0, 0, 0, 639, 349), before);
}

TEST(Select, TheTitleIsPlacedByItsLength)
{
    struct row {
        const char* title;
        int x;
    } rows[] = {{"hojv hg],gm hG,gd ss", 450}, {"hojv hg],g", 390}, {browser_title, 384}};
    for (const row& w : rows) {
        local_screen();
        pc::setfillstyle(pc::SOLID_FILL, 15);
        pc::bar(5, 138, 635, 162);
        toolkit::draw_text(w.title, w.x, 140, 0, 1);
        harness::run r("landex-probe", {"select", w.title});
        ASSERT_TRUE(r.sync());
        EXPECT_EQ(pixels(r, 0, 5, 140, 635, 162), local_pixels(5, 140, 635, 162)) << std::strlen(w.title);
    }
}

} // namespace
