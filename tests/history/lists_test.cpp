// The lessons screen's lists: the built-in two-column and headed lists, the
// small menu, and the added lessons with their catalogue and headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

// The notices stand on rows of 22 lines over the map's foot, the last ending
// at y 150 above the heading bar: line k of n starts at 151 - 22 (n - k).
// A line is drawn when its band is cleared to black and holds white text.
int notice_pixels(const harness::run& r, int k, int n)
{
    int top = 151 - 22 * (n - k), white = 0;
    for (int y = top; y < top + 22; ++y)
        for (int x = 4; x <= 636; ++x) {
            int c = r.pixel(0, x, y);
            if (c != 0 && c != 15) return -1; // map colours: not a notice
            white += c == 15;
        }
    return white;
}
bool notice_drawn(const harness::run& r, int k, int n) { return notice_pixels(r, k, n) > 40; }
// No notice: the map's foot keeps its colours.
bool no_notice(const harness::run& r) { return notice_pixels(r, 0, 1) < 0; }

// The pupil reads no English over the map: the reasons are not console text.
bool no_console_text(const harness::run& r)
{
    for (const std::string& e : r.events())
        if (e.rfind("text ", 0) == 0 && e.find("lesson") != std::string::npos) return false;
    return true;
}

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
    // Five left out, one summary line.
    EXPECT_TRUE(notice_drawn(r, 0, 1));
    EXPECT_TRUE(notice_pixels(r, 0, 2) < 0) << "one line, not one for each lesson";
    EXPECT_TRUE(no_console_text(r));
    // Only les0 is listed: Down stays on it.
    ASSERT_TRUE(press(r, {"Down"}));
    EXPECT_TRUE(row_inverted(r, 192, 186));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    EXPECT_EQ(page_side(r), 0) << "les0's page 0";
}

// A fresh installation has no catalogue: an empty one, which takes Esc. A
// catalogued lesson whose files are missing, or there but no lesson files,
// is said so, and the list stays.
TEST(Catalogue, MissingFilesAreSaidAndTheListStays)
{
    {
        harness::options o = with_catalogue(1);
        o.files.erase("lesson.sav");
        o.remove.push_back("lesson.sav");
        harness::run r("history", {}, o);
        ASSERT_TRUE(to_catalogue(r));
        EXPECT_FALSE(r.finished());
        EXPECT_EQ(r.pixel(0, 189, 183 + 22 * 5), 15) << "the sixth empty box";
        EXPECT_TRUE(no_notice(r)) << "no catalogue is no fault";
        ASSERT_TRUE(press(r, {"Esc"}));
        EXPECT_TRUE(row_inverted(r, 216, 197)) << "the lessons menu";
    }
    namespace fs = std::filesystem;
    std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
        {"missing", {}},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"longer than a lesson file can be",
         [](const fs::path& p) { harness::write_file(p.string(), std::string(65537, 'h')); }},
    };
    for (const auto& [kind, make] : kinds)
        for (const std::string gone : {"les0.hdr", "les0.bdy"}) {
            SCOPED_TRACE(kind);
            harness::options o = with_catalogue(1);
            o.files.erase(gone);
            o.remove.push_back(gone);
            harness::run r("history", {}, o);
            // The lesson's files are read only when it is chosen.
            if (make) make(fs::path(r.dir) / gone);
            ASSERT_TRUE(to_catalogue(r));
            EXPECT_TRUE(no_notice(r)) << gone;
            ASSERT_TRUE(press(r, {"Enter"}));
            EXPECT_FALSE(r.finished()) << gone;
            EXPECT_TRUE(notice_drawn(r, 0, 1)) << gone;
            EXPECT_TRUE(no_console_text(r)) << gone;
            EXPECT_TRUE(row_inverted(r, 192, 186)) << "the catalogue list again";
            ASSERT_TRUE(press(r, {"Esc"}));
            EXPECT_TRUE(row_inverted(r, 216, 197)) << "the lessons menu";
        }
}

// A damaged catalogue: what can be read is listed, and a notice line over
// the map's foot says what was lost, clear of the list and its footer.
TEST(Catalogue, DamagedCataloguesShowWhatCanBeRead)
{
    std::string three = catalogue_file({{"h", "les0"}, {"f", "les0"}, {"j", "les0"}});
    std::string bad_third = catalogue_file({{"h", "les0"}, {"f", "les0"}, {"j", "../x"}});
    struct row {
        std::string what, bytes;
        int listed;
        int notices; // lines over the map
    } rows[] = {
        {"one byte short", three.substr(0, three.size() - 1), 3, 0},
        {"count unreadable", "x" + three.substr(1), 3, 1},
        {"two announced, absent", "5" + three.substr(1), 3, 1},
        {"count unreadable, a bad name", "x" + bad_third.substr(1), 2, 2},
    };
    harness::run clean("history", {}, with_catalogue(3));
    ASSERT_TRUE(to_catalogue(clean));
    for (const row& w : rows) {
        harness::options o = with_catalogue(1);
        o.files["lesson.sav"] = w.bytes;
        harness::run r("history", {}, o);
        ASSERT_TRUE(to_catalogue(r));
        if (w.notices == 0) {
            EXPECT_TRUE(no_notice(r)) << w.what;
        } else {
            EXPECT_LT(notice_pixels(r, 0, w.notices + 1), 0) << w.what << ": no line above";
        }
        for (int k = 0; k < w.notices; ++k) EXPECT_TRUE(notice_drawn(r, k, w.notices)) << w.what << " line " << k;
        EXPECT_TRUE(no_console_text(r)) << w.what;
        // The last entry is there: Up from the first wraps to it.
        ASSERT_TRUE(press(r, {"Up"}));
        EXPECT_TRUE(row_inverted(r, 192, 186 + 22 * (w.listed - 1))) << w.what;
        int differ = 0;
        for (int y = 324; y < 350; ++y)
            for (int x = 0; x < 640; ++x) differ += r.pixel(0, x, y) != clean.pixel(0, x, y);
        EXPECT_EQ(differ, 0) << w.what << ": the footer is as without damage";
    }
}

// What hides lessons is said as well: a count made smaller or 0 by damage
// (the lessons after it are not read), and a catalogue that is there but
// cannot be read, which lists nothing.
TEST(Catalogue, HiddenLessonsAreSaid)
{
    namespace fs = std::filesystem;
    std::string three = catalogue_file({{"h", "les0"}, {"f", "les0"}, {"j", "les0"}});
    struct row {
        std::string what, bytes;
        std::function<void(const fs::path&)> make; // or this at "lesson.sav"
        int listed;
        int notices;
    } rows[] = {
        {"count 3 read as 1", "1" + three.substr(1), {}, 1, 2},
        {"count 3 read as 0", "0" + three.substr(1), {}, 0, 2},
        {"a stray byte after the last lesson", three + "x", {}, 3, 1},
        {"a directory", "", [](const fs::path& p) { fs::create_directory(p); }, 0, 1},
        {"a loop of links", "", [](const fs::path& p) { fs::create_symlink("lesson.sav", p); }, 0, 1},
        {"a file that never ends", "", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, 0, 1},
    };
    for (const row& w : rows) {
        harness::options o = with_catalogue(1);
        o.files.erase("lesson.sav");
        o.remove.push_back("lesson.sav");
        if (!w.make) o.files["lesson.sav"] = w.bytes;
        harness::run r("history", {}, o);
        // The catalogue is read only when its list is shown.
        if (w.make) w.make(fs::path(r.dir) / "lesson.sav");
        ASSERT_TRUE(to_catalogue(r)) << w.what;
        EXPECT_FALSE(r.finished()) << w.what;
        EXPECT_LT(notice_pixels(r, 0, w.notices + 1), 0) << w.what << ": no line above";
        for (int k = 0; k < w.notices; ++k) EXPECT_TRUE(notice_drawn(r, k, w.notices)) << w.what << " line " << k;
        EXPECT_TRUE(no_console_text(r)) << w.what;
        if (w.listed > 0) {
            ASSERT_TRUE(press(r, {"Up"}));
            EXPECT_TRUE(row_inverted(r, 192, 186 + 22 * (w.listed - 1))) << w.what;
        } else {
            int b0 = bells(r);
            ASSERT_TRUE(press(r, {"Enter"}));
            EXPECT_EQ(bells(r), b0 + 1) << w.what << ": nothing to open";
        }
        ASSERT_TRUE(press(r, {"Esc"}));
        EXPECT_TRUE(row_inverted(r, 216, 197)) << w.what << ": the lessons menu";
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
