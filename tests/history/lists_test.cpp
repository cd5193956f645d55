// The lessons screen's lists: the built-in two-column and headed lists, the
// small menu, and the added lessons with their catalogue and headers.
#include <gtest/gtest.h>

#include "tests/history/history_run.h"

using namespace history_test;

namespace {

// Right column bars start at x 321, left ones at x 5; row r at 184 + 22 r.
bool right_row(const harness::run& r, int row, int top = 184) { return row_inverted(r, 323, top + 2 + 22 * row); }
bool left_row(const harness::run& r, int row, int top = 184) { return row_inverted(r, 7, top + 2 + 22 * row); }

TEST(Lists, TwoColumnMovesKeepTheRowAndWrapInTheColumn)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Up"}));
    EXPECT_TRUE(right_row(r, 5)) << "Up on entry 0 selects the column's last row";
    EXPECT_FALSE(right_row(r, 0));
    ASSERT_TRUE(press(r, {"Left"}));
    EXPECT_TRUE(left_row(r, 5));
    EXPECT_FALSE(right_row(r, 5));
    ASSERT_TRUE(press(r, {"Esc", "Down", "Down", "Enter"}));
    // kint: five rows from y 194; Left from row 4 is entry 9, show all.
    ASSERT_TRUE(press(r, {"Up"}));
    EXPECT_TRUE(right_row(r, 4, 194));
    ASSERT_TRUE(press(r, {"Left"}));
    EXPECT_TRUE(left_row(r, 4, 194));
    ASSERT_TRUE(press(r, {"Enter"}));
    EXPECT_EQ(page_side(r), 0) << "page 0 of the sequence";
    for (int p = 1; p <= 8; ++p) ASSERT_TRUE(press(r, {"Enter"}));
    EXPECT_EQ(page_side(r), 0) << "page 8";
    ASSERT_TRUE(press(r, {"Enter"}));
    EXPECT_EQ(page_side(r), -1) << "after page 8 the list comes back";
    EXPECT_TRUE(right_row(r, 0, 194));
}

TEST(Lists, AClickInTheOtherColumnSwitchesAndConfirms)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter"}));
    // Row 2 of the left column: entry 8, an even page.
    ASSERT_TRUE(press(r, {"click 100 230"}, 1500));
    EXPECT_EQ(page_side(r), 0);
    ASSERT_TRUE(press(r, {"Esc"}));
    EXPECT_TRUE(right_row(r, 0)) << "the list forgets its place";
}

TEST(Lists, TheSmallMenuLeadsToTheFourLessonsAndBack)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Down", "Enter"}));
    int b0 = bells(r);
    ASSERT_TRUE(press(r, {"x"}));
    EXPECT_EQ(bells(r), b0) << "plain keys are ignored here";
    // Uthman's list: five entries, the last shows pages 0 to 3.
    ASSERT_TRUE(press(r, {"Down", "Down", "Enter", "Up"}));
    EXPECT_TRUE(row_inverted(r, 155, 182 + 21 * 4));
    ASSERT_TRUE(press(r, {"Enter", "Enter", "Enter", "Enter"}));
    EXPECT_EQ(page_side(r), 1) << "page 3";
    ASSERT_TRUE(press(r, {"Enter"}));
    EXPECT_EQ(page_side(r), -1);
    ASSERT_TRUE(press(r, {"Esc"}));
    EXPECT_TRUE(row_inverted(r, 216, 209)) << "back in the small menu at its first entry";
    ASSERT_TRUE(press(r, {"Esc"}));
    EXPECT_TRUE(lessons_screen_shown(r));
    EXPECT_TRUE(row_inverted(r, 216, 197)) << "the lessons menu";
    ASSERT_TRUE(press(r, {"Esc"}, 1000));
    EXPECT_FALSE(lessons_screen_shown(r));
    EXPECT_TRUE(menu_entry_inverted(r, 0));
}

// Added lessons.
harness::options with_catalogue(int n)
{
    harness::options o = history_options();
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < n; ++i) {
        std::string name = "les" + std::to_string(i);
        entries.push_back({"jhvdo " + std::to_string(i), name});
        o.files[name + ".hdr"] = header_file({"hgHsf,u", "hgehkd"}, {{490, 102}, {-1, 5}});
        o.files[name + ".bdy"] = numbered_body(2, 2);
    }
    o.files["lesson.sav"] = catalogue_file(entries);
    return o;
}

bool to_catalogue(harness::run& r) { return to_lessons(r) && press(r, {"Up", "Enter"}); }

TEST(Catalogue, SixLessonsMakeOneColumnSevenMakeTwo)
{
    {
        harness::run r("history", {}, with_catalogue(6));
        ASSERT_TRUE(to_catalogue(r));
        EXPECT_TRUE(row_inverted(r, 192, 186));
        EXPECT_EQ(r.pixel(0, 320, 250), 0) << "no dividing line";
        ASSERT_TRUE(press(r, {"Up"}));
        EXPECT_TRUE(row_inverted(r, 192, 186 + 22 * 5));
    }
    {
        harness::run r("history", {}, with_catalogue(7));
        ASSERT_TRUE(to_catalogue(r));
        EXPECT_TRUE(right_row(r, 0));
        EXPECT_EQ(r.pixel(0, 320, 250), 15) << "the dividing line";
        // 4 on the right, 3 on the left: Right from row 3 lands on row 2.
        ASSERT_TRUE(press(r, {"Up"}));
        EXPECT_TRUE(right_row(r, 3));
        ASSERT_TRUE(press(r, {"Right"}));
        EXPECT_TRUE(left_row(r, 2));
        ASSERT_TRUE(press(r, {"Down"}));
        EXPECT_TRUE(left_row(r, 0)) << "the left column wraps after its row 2";
    }
}

TEST(Catalogue, EmptyTakesOnlyEsc)
{
    harness::options o = history_options();
    o.files["lesson.sav"] = "0";
    harness::run r("history", {}, o);
    ASSERT_TRUE(to_catalogue(r));
    int b0 = bells(r);
    ASSERT_TRUE(press(r, {"Enter", "Down", "x"}));
    EXPECT_EQ(bells(r), b0 + 3);
    EXPECT_FALSE(r.finished());
    ASSERT_TRUE(press(r, {"Esc"}));
    EXPECT_TRUE(row_inverted(r, 216, 197)) << "the lessons menu";
}

TEST(Catalogue, NamesThatCannotBeFileNamesAreLeftOutAndSaidSo)
{
    harness::options o = with_catalogue(1); // les0
    std::string bad = catalogue_file({{"h", "../etc"}, {"f", "ABCDEFGHI"}, {"j", "a b"}, {"e", ""}, {"[", "les0"}});
    bad[0] = '5';
    // A name without its zero byte inside the field.
    std::string cut = catalogue_file({{"p", "abcdefghijklm"}});
    o.files["lesson.sav"] = "6" + bad.substr(1) + cut.substr(1);
    harness::run r("history", {}, o);
    ASSERT_TRUE(to_catalogue(r));
    int said = 0;
    for (const std::string& e : r.events()) said += e.find("left out") != std::string::npos;
    EXPECT_EQ(said, 5);
    EXPECT_TRUE(has(r.events(), "text lesson.sav: lesson 6 left out, its name is not 1 to 8 of A-Z a-z 0-9 _ -"));
    // Only les0 is listed: Down stays on it.
    ASSERT_TRUE(press(r, {"Down"}));
    EXPECT_TRUE(row_inverted(r, 192, 186));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    EXPECT_EQ(page_side(r), 0) << "les0's page 0";
}

TEST(Catalogue, MissingFilesEndThroughTheFileError)
{
    const std::pair<std::string, std::string> cases[] = {
        {"lesson.sav", "lesson.sav"}, {"les0.hdr", "les0.hdr"}, {"les0.bdy", "les0.bdy"}};
    for (const auto& [gone, named] : cases) {
        harness::options o = with_catalogue(1);
        o.files.erase(gone);
        o.remove.push_back(gone);
        harness::run r("history", {}, o);
        ASSERT_TRUE(to_catalogue(r));
        ASSERT_TRUE(press(r, {"Enter", "Enter"}));
        EXPECT_EQ(r.exit_code(), 2) << gone;
        EXPECT_NE(r.text_screen().find("An error occurred while opening \"" + named + "\""), std::string::npos)
            << r.text_screen();
    }
}

harness::options with_header(int announced, int titles)
{
    harness::options o = history_options();
    std::vector<std::string> t;
    std::vector<std::pair<int, int>> m;
    for (int i = 0; i < titles; ++i) t.push_back("wtpm " + std::to_string(i)), m.push_back({470, 60});
    std::string h = header_file(t, m);
    h = std::to_string(announced) + h.substr(h.find('\n'));
    o.files["lesson.sav"] = catalogue_file({{"]vs", "X"}});
    o.files["X.hdr"] = h;
    o.files["X.bdy"] = numbered_body(titles, 2);
    return o;
}

TEST(Headers, PageCountsMakeTheirLists)
{
    struct expect {
        int announced, titles;
        bool two_columns;
        int show_all_col, show_all_row; // where the show-all entry stands
        int last_page;                  // the sequence's last page
    };
    const expect cases[] = {
        {0, 0, false, 1, 0, -1},  {5, 5, false, 1, 5, 4},   {8, 8, true, 2, 3, 7},
        {11, 11, true, 2, 5, 10}, {12, 13, true, 2, 5, 10}, // the first 11 pages of a longer header
    };
    for (const expect& c : cases) {
        harness::run r("history", {}, with_header(c.announced, c.titles));
        ASSERT_TRUE(to_catalogue(r));
        ASSERT_TRUE(press(r, {"Enter"}));
        EXPECT_EQ(r.pixel(0, 320, 250), c.two_columns ? 15 : 0) << c.announced;
        // To the show-all entry: Up wraps to the column's last row.
        if (c.show_all_col == 2) {
            ASSERT_TRUE(press(r, {"Right"}));
        }
        if (c.show_all_row > 0) {
            ASSERT_TRUE(press(r, {"Up"}));
        }
        bool on = c.two_columns ? left_row(r, c.show_all_row) : row_inverted(r, 192, 186 + 22 * c.show_all_row);
        EXPECT_TRUE(on) << c.announced;
        ASSERT_TRUE(press(r, {"Enter"}));
        for (int p = 0; p <= c.last_page; ++p) {
            EXPECT_EQ(page_side(r), p % 2) << c.announced << " page " << p;
            ASSERT_TRUE(press(r, {"Enter"}));
        }
        EXPECT_EQ(page_side(r), -1) << c.announced;
        EXPECT_FALSE(r.finished());
    }
}

TEST(Headers, TheSameLessonOpensAgainAfterAPage)
{
    harness::run r("history", {}, with_header(2, 2));
    ASSERT_TRUE(to_catalogue(r));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    EXPECT_EQ(page_side(r), 0);
    ASSERT_TRUE(press(r, {"Enter", "Esc", "Enter", "Down", "Enter"}));
    EXPECT_EQ(page_side(r), 1);
    EXPECT_FALSE(r.finished());
}

} // namespace
