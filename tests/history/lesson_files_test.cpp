// What the history module keeps of a lesson header: at most 11 pages, and
// markers only on the screen.
#include <gtest/gtest.h>

#include <string>

#include "history/lesson_files.h"
#include "tests/lessonfiles/field.h"

using namespace history;

namespace {

using lessontest::field;

TEST(Header, WhatIsKeptOfAHeader)
{
    auto page = [](const std::string& title, const std::string& marker) {
        return field(title, lessonfiles::title_bytes) + " " + marker + "\n";
    };
    struct expect {
        std::string text;
        int announced, pages;
        marker first;
    };
    const expect cases[] = {
        {"2\n" + page("wtpm", "470 60") + page("hgehkd", "-1 5"), 2, 2, {470, 60}},
        {"not a count", 0, 0, no_marker},
        {"-4\n", 0, 0, no_marker},
        {"3\n" + page("wtpm", "470 60"), 3, 1, {470, 60}},       // the file ends after one page
        {"2\n" + page("wtpm", "x y"), 2, 0, no_marker},          // a marker that does not parse
        {"1\n" + page("wtpm", "700 5"), 1, 1, no_marker},        // off the screen: no marker
        {"1\n" + std::string(20, 'h') + " 5 5\n", 1, 1, {5, 5}}, // a title without its zero byte
    };
    for (const expect& c : cases) {
        lesson_header h;
        read_header(c.text, "", h);
        EXPECT_EQ(h.announced, c.announced) << c.text;
        EXPECT_EQ(h.pages, c.pages) << c.text;
        EXPECT_EQ(h.markers[0].x, c.first.x) << c.text;
        EXPECT_EQ(h.markers[0].y, c.first.y) << c.text;
        for (int i = 0; i < h.pages; ++i) EXPECT_LT(std::string(h.title[i]).size(), 20u);
    }
    // The second page's (-1, 5) is no marker.
    lesson_header h;
    read_header(cases[0].text, "", h);
    EXPECT_LT(h.markers[1].x, 0);
    EXPECT_LT(h.markers[2].x, 0) << "a page beyond the header has none";
}

// A removal cut off between the two files: the header lists B and C, the
// body still holds A, B and C; each page opens its own text.
TEST(Header, PagesOpenTheirOwnBodyPages)
{
    std::string header =
        "2\n" + field("BB", lessonfiles::title_bytes) + " 1 1\n" + field("CC", lessonfiles::title_bytes) + " 2 2\n";
    std::string body = lessonfiles::body_bytes({{"AA", {"aa"}}, {"BB", {"bb"}}, {"CC", {"cc"}}});
    lesson_header h;
    read_header(header, body, h);
    ASSERT_EQ(h.pages, 2);
    EXPECT_EQ(h.body_of[0], 1);
    EXPECT_EQ(h.body_of[1], 2);
    body_page p;
    read_body_page(body, h.body_of[0], p);
    EXPECT_STREQ(p.line[0], "bb");
    read_body_page(body, -1, p);
    EXPECT_FALSE(p.found);
}

} // namespace
