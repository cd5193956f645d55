// The key rules of the one menu loop, over the programs' menus: the arrows
// wrap round the rows with one bar inverted, an extended key the menu does
// not take rings the bell, and other plain keys ring or are ignored as the
// menu says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/harness/suite.h"

namespace {

struct menu_case {
    const char* name;
    const char* program;
    std::vector<std::string> args;
    std::vector<std::string> to_menu; // keys from the start to the menu
    int x, y, w, h, gap, last;        // the rows
    bool plain_keys_ring;
    bool mouse = true;
};

const menu_case menus[] = {
    {"main menu", "tellora", {"nointro"}, {}, 170, 111, 295, 24, 1, 3, true},
    {"geography menu", "landex", {}, {}, 222, 203, 213, 21, 1, 3, true},
    {"history menu", "history", {}, {}, 222, 223, 213, 21, 1, 1, true},
    {"quiz length menu", "examrun", {"landex.qes", "landex.ovl"}, {}, 220, 140, 200, 20, 0, 2, false},
    {"editor start menu", "lessonedit", {}, {}, 500, 50, 124, 21, 33, 1, true, false},
    {"editor page menu", "lessonedit", {}, {"key Enter"}, 490, 5, 142, 21, 139, 1, false, false},
};

// The pixels of row r's bar.
std::vector<int> bar(const harness::run& r, const menu_case& m, int row)
{
    std::vector<int> v;
    int top = m.y + (m.h + m.gap) * row;
    for (int y = top; y < top + m.h; ++y)
        for (int x = m.x; x <= m.x + m.w; ++x) v.push_back(r.pixel(0, x, y));
    return v;
}

std::vector<int> inverted(std::vector<int> v)
{
    for (int& p : v) p = 15 - p;
    return v;
}

TEST(MenuKeys, ArrowsWrapOneBarStaysInvertedAndOtherKeysRingOrNotAsTheMenuSays)
{
    for (const menu_case& m : menus) {
        SCOPED_TRACE(m.name);
        harness::options o;
        o.mouse = m.mouse;
        harness::run r(m.program, m.args, o);
        ASSERT_TRUE(r.step(m.to_menu));
        std::vector<std::vector<int>> start;
        for (int row = 0; row <= m.last; ++row) start.push_back(bar(r, m, row));
        // Only the bar of `row` differs from the start: row 0's bar is
        // inverted there, so now row `row` is and row 0 is not.
        auto highlighted = [&](int row) {
            for (int k = 0; k <= m.last; ++k) {
                bool flipped = (k == row) != (k == 0);
                if (bar(r, m, k) != (flipped ? inverted(start[k]) : start[k])) return false;
            }
            return true;
        };
        ASSERT_TRUE(r.step({"key Up"}));
        EXPECT_TRUE(highlighted(m.last)) << "Up from the first row is the last";
        ASSERT_TRUE(r.step({"key Down"}));
        EXPECT_TRUE(highlighted(0)) << "Down from the last row is the first";
        ASSERT_TRUE(r.step({"key Down"}));
        EXPECT_TRUE(highlighted(1));
        std::size_t mark = r.events().size();
        ASSERT_TRUE(r.step({"key Left"}));
        EXPECT_EQ(harness::events_from(r, mark), std::vector<std::string>{"bell"})
            << "an extended key it does not take";
        mark = r.events().size();
        ASSERT_TRUE(r.step({"key q", "key 7", "key Space"}));
        EXPECT_EQ(harness::events_from(r, mark), std::vector<std::string>(m.plain_keys_ring ? 3 : 0, "bell"));
        EXPECT_TRUE(highlighted(1));
        EXPECT_FALSE(r.finished());
    }
}

} // namespace
