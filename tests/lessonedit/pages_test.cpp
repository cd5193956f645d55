// Adding and removing pages end to end: the files written, the text lines,
// the marker cross, and the empty lesson.
#include <gtest/gtest.h>

#include "tests/lessonedit/editor_run.h"

using namespace edittest;

namespace {

const std::vector<page> two_pages = {
    {"hgH,gn", 100, 50, {"hgsk,hj hgH,gn", "     ", "ugd hgkid"}},
    {"hgehkdm", 300, 80, {"]vs ehk"}},
};
const std::vector<page> three_pages = {
    {"hgH,gn", 100, 50, {"hgsk,hj hgH,gn"}},
    {"hgehkdm", 300, 80, {"]vs ehk", "s'v"}},
    {"hgehgem", 450, 120, {"hgowv"}},
};

harness::options lesson_files(const std::string& name, const std::vector<page>& pages)
{
    harness::options o = with_files({{"lesson.sav", "0"}});
    add_lesson_files(o, name, pages);
    return o;
}

// Types a lesson name, a page title and the text lines; the last line is
// ended with Esc unless all sixteen are typed.
std::vector<std::string> new_page(const std::string& name, const std::string& title,
                                  const std::vector<std::string>& lines, const std::vector<std::string>& marker_keys)
{
    std::vector<std::string> keys = joined({to_add_page, typed(name), typed(title)});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto t = typed(lines[i], i + 1 == lines.size() && lines.size() < 16 ? "Esc" : "Enter");
        keys.insert(keys.end(), t.begin(), t.end());
    }
    keys.insert(keys.end(), marker_keys.begin(), marker_keys.end());
    keys.push_back("key Esc");
    return keys;
}

void finish(harness::run& r)
{
    ASSERT_TRUE(r.step({"key Esc"}));
    EXPECT_EQ(r.exit_code(), 0);
}

TEST(AddPage, ALessonOfTwoPagesGetsAThird)
{
    harness::run r("lessonedit", {}, lesson_files("rome", two_pages));
    ASSERT_TRUE(r.step(new_page("rome", "hgehgem", {"hgsyv", "hgehkd"}, {"key Down", "key Down", "key Right"})));
    finish(r);
    std::vector<page> expected = two_pages;
    expected.push_back({"hgehgem", 18, 21, {"hgsyv", "hgehkd"}});
    EXPECT_EQ(file(r, "rome.hdr"), header(expected));
    EXPECT_EQ(file(r, "rome.bdy"), body(expected));
    EXPECT_EQ(file(r, "rome.hdr").substr(0, 3), " 3 ");
    // The catalogue is not touched.
    EXPECT_EQ(file(r, "lesson.sav"), "0");
}

TEST(AddPage, TheTextsEndingsAndShortLines)
{
    struct row {
        const char* what;
        std::vector<std::string> typed_lines; // the last ends with Esc unless there are 16
        std::vector<std::string> stored;
    } rows[] = {
        {"Esc on the first line", {""}, {"     "}},
        {"an empty middle line", {"hf", "", "j]"}, {"hf", "     ", "j]"}},
        {"a line of one character", {"h", "fj"}, {"h ", "fj"}},
        {"sixteen lines", std::vector<std::string>(16, "s'v"), std::vector<std::string>(16, "s'v")},
        {"thirty characters", {std::string(30, 'h')}, {std::string(30, 'h')}},
        {"alef maksura kept as typed", {"ugn"}, {"ugn"}},
    };
    for (const row& w : rows) {
        harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
        ASSERT_TRUE(r.step(new_page("fresh", "uk,hk", w.typed_lines, {}))) << w.what;
        finish(r);
        // A new lesson: both files are created with the one page.
        std::vector<page> expected = {{"uk,hk", 15, 15, w.stored}};
        EXPECT_EQ(file(r, "fresh.hdr"), header(expected)) << w.what;
        EXPECT_EQ(file(r, "fresh.bdy"), body(expected)) << w.what;
    }
}

TEST(AddPage, TheThirtyFirstCharacterOfALineIsRefused)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
    ASSERT_TRUE(r.step(joined({to_add_page, typed("x"), typed("uk,hk"), {"text " + std::string(31, 'h')}})));
    EXPECT_EQ(bells(r), 1);
    ASSERT_TRUE(r.step({"key Esc", "key Esc"}));
    finish(r);
    EXPECT_EQ(file(r, "x.bdy"), body({{"uk,hk", 15, 15, {std::string(30, 'h')}}}));
}

TEST(AddPage, PageTitlesOfOneCharacterOrWithALeadingSpaceAreRefused)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
    ASSERT_TRUE(r.step(joined({to_add_page, typed("t")})));
    ASSERT_TRUE(r.step({"key h", "key Enter", "key Esc", "key Backspace", "key Space", "key Enter"}));
    EXPECT_EQ(bells(r), 4);
    ASSERT_TRUE(r.step({"text " + std::string(19, 'f'), "key k"}));
    EXPECT_EQ(bells(r), 5);
    ASSERT_TRUE(r.step({"key Enter", "key Esc", "key Esc"}));
    finish(r);
    EXPECT_EQ(file(r, "t.hdr"), header({{std::string(19, 'f'), 15, 15, {}}}));
}

TEST(AddPage, TheMarkerCrossStaysInTheMapBand)
{
    struct row {
        std::vector<std::string> keys;
        int x, y;
    } rows[] = {
        {{}, 15, 15},
        {{"key Up", "key Left"}, 12, 12},
        {joined({std::vector<std::string>(60, "key Down"), std::vector<std::string>(250, "key Right")}), 624, 141},
        {{"key Down", "key F1", "key Enter", "key a", "key Right"}, 18, 18},
    };
    for (const row& w : rows) {
        harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
        std::vector<std::string> keys = new_page("m", "uk,hk", {""}, w.keys);
        keys.pop_back(); // look before Esc fixes the marker
        ASSERT_TRUE(steps(r, keys));
        EXPECT_EQ(r.pixel(0, 300, 330), 0); // where the cross was drawn to be taken
        ASSERT_TRUE(r.step({"key Esc"}));
        finish(r);
        EXPECT_EQ(file(r, "m.hdr"), header({{"uk,hk", w.x, w.y, {}}}));
    }
}

TEST(AddPage, ALessonOfElevenPagesTakesNoMore)
{
    std::vector<page> eleven(11, page{"wtpm", 20, 20, {"s'v"}});
    harness::run r("lessonedit", {}, lesson_files("full", eleven));
    ASSERT_TRUE(r.step(joined({to_add_page, typed("full")})));
    EXPECT_EQ(bells(r), 1);
    ASSERT_TRUE(r.step({"key x"}));
    EXPECT_EQ(r.pixel(0, 5, 20), 4); // the start menu again
    finish(r);
    EXPECT_EQ(file(r, "full.hdr"), header(eleven));
    EXPECT_EQ(file(r, "full.bdy"), body(eleven));
}

TEST(AddPage, ABodyWithAPageTheHeaderDoesNotListLosesIt)
{
    // A kill between the body's replacement and the header's leaves the
    // body one page ahead; the next change of the lesson drops that page.
    harness::options o = lesson_files("rome", two_pages);
    o.files["rome.bdy"] = body(three_pages);
    o.files["rome.hdr"] = header({three_pages[0], three_pages[1]});
    harness::run r("lessonedit", {}, o);
    ASSERT_TRUE(r.step(new_page("rome", "hgvhfum", {"hgsyv"}, {})));
    finish(r);
    std::vector<page> expected = {three_pages[0], three_pages[1], {"hgvhfum", 15, 15, {"hgsyv"}}};
    EXPECT_EQ(file(r, "rome.hdr"), header(expected));
    EXPECT_EQ(file(r, "rome.bdy"), body(expected));
}

// A removal cut off after the header: the header lists pages 2 and 3, the
// body still holds all three. The next change pairs them by title and
// writes the files that agree, each page with its own text.
TEST(AddPage, AfterARemovalCutOffEachPageKeepsItsText)
{
    harness::options o = lesson_files("rome", three_pages);
    o.files["rome.hdr"] = header({three_pages[1], three_pages[2]});
    harness::run r("lessonedit", {}, o);
    ASSERT_TRUE(r.step(new_page("rome", "hgvhfum", {"hgsyv"}, {})));
    finish(r);
    std::vector<page> expected = {three_pages[1], three_pages[2], {"hgvhfum", 15, 15, {"hgsyv"}}};
    EXPECT_EQ(file(r, "rome.hdr"), header(expected));
    EXPECT_EQ(file(r, "rome.bdy"), body(expected));
}

// Each page of a lesson is known by its title: a title the lesson has is
// refused with the bell and a message, and another can be typed.
TEST(AddPage, ATitleTheLessonHasIsRefused)
{
    harness::run r("lessonedit", {}, lesson_files("rome", two_pages));
    ASSERT_TRUE(r.step(joined({to_add_page, typed("rome"), typed("hgehkdm")})));
    EXPECT_EQ(bells(r), 1);
    EXPECT_GT(pixels_of(r, 1, 200, 142, 600, 184), 100) << "the message";
    ASSERT_TRUE(r.step({"key x"}));
    EXPECT_EQ(pixels_of(r, 1, 200, 142, 600, 184), 0) << "the message is gone";
    EXPECT_EQ(pixels_of(r, 1, 200, 121, 400, 141), 0) << "so is the title typed";
    EXPECT_EQ(file(r, "rome.hdr"), header(two_pages));
    ASSERT_TRUE(r.step(joined({typed("hgehgem"), typed("hgsyv", "Esc"), {"key Esc"}})));
    finish(r);
    std::vector<page> expected = two_pages;
    expected.push_back({"hgehgem", 15, 15, {"hgsyv"}});
    EXPECT_EQ(file(r, "rome.hdr"), header(expected));
}

TEST(RemovePage, EachPageOfThreeCanGo)
{
    for (int k = 0; k < 3; ++k) {
        harness::run r("lessonedit", {}, lesson_files("rome", three_pages));
        std::vector<std::string> keys = joined({to_remove_page, typed("rome")});
        // Plain keys other than Enter and Esc are ignored without the bell.
        keys.insert(keys.end(), {"key a", "key Space"});
        for (int i = 0; i < k; ++i) keys.push_back("key Down");
        ASSERT_TRUE(r.step(keys));
        EXPECT_EQ(bells(r), 0);
        ASSERT_TRUE(r.step({"key Enter"}));
        finish(r);
        std::vector<page> expected = three_pages;
        expected.erase(expected.begin() + k);
        EXPECT_EQ(file(r, "rome.hdr"), header(expected)) << k;
        EXPECT_EQ(file(r, "rome.bdy"), body(expected)) << k;
    }
}

TEST(RemovePage, EscLeavesTheLessonAsItWas)
{
    harness::run r("lessonedit", {}, lesson_files("rome", three_pages));
    ASSERT_TRUE(r.step(joined({to_remove_page, typed("rome"), {"key Down", "key Esc"}})));
    EXPECT_EQ(r.pixel(0, 5, 20), 4);
    finish(r);
    EXPECT_EQ(file(r, "rome.hdr"), header(three_pages));
    EXPECT_EQ(file(r, "rome.bdy"), body(three_pages));
}

TEST(RemovePage, ALessonWithoutPagesShowsTheMessageAndStartsTheEditorAgain)
{
    harness::options o = with_files({{"lesson.sav", "0"}, {"none.hdr", " 0 "}, {"none.bdy", ""}});
    harness::run r("lessonedit", {}, o);
    ASSERT_TRUE(r.step(joined({to_remove_page, typed("none")})));
    // In Arabic under the empty list, waiting for a key.
    EXPECT_GT(pixels_of(r, 15, 0, 308, 639, 347), 200);
    EXPECT_FALSE(harness::has(r.events(), "exec lessonedit.exe"));
    ASSERT_TRUE(r.step({"key Down"}));
    EXPECT_TRUE(harness::has(r.events(), "exec lessonedit.exe"));
    EXPECT_EQ(r.pixel(0, 5, 20), 4); // the restarted editor's start menu
    finish(r);
    EXPECT_EQ(file(r, "none.hdr"), " 0 ");
}

TEST(RemovePage, AMistypedLessonNameIsSaidOnTheScreenAndAskedAgain)
{
    harness::run r("lessonedit", {}, lesson_files("rome", three_pages));
    ASSERT_TRUE(r.step(joined({to_remove_page, typed("nosuch")})));
    // In Arabic under the field, on the same screen; the editor stays.
    EXPECT_GT(pixels_of(r, 15, 0, 78, 639, 100), 200);
    for (const std::string& e : r.events()) {
        EXPECT_EQ(e.find("cannot be opened"), std::string::npos) << e;
        EXPECT_NE(e.rfind("exec", 0), 0u) << e;
    }
    // A second mistake keeps the message; then the right name lists the pages.
    ASSERT_TRUE(r.step(typed("nosuch2")));
    EXPECT_GT(pixels_of(r, 15, 0, 78, 639, 100), 200);
    ASSERT_TRUE(r.step(typed("rome")));
    EXPECT_EQ(r.pixel(0, 203, 33), 1); // the first page's row, highlighted (yellow inverted)
    ASSERT_TRUE(r.step({"key Enter"}));
    finish(r);
    EXPECT_EQ(file(r, "rome.hdr"), header({three_pages[1], three_pages[2]}));
    EXPECT_FALSE(exists(r, "nosuch.hdr"));
}

TEST(RemovePage, TheNameFieldStandsOnItsLabelsRow)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
    ASSERT_TRUE(r.step(joined({to_remove_page, {"text ab"}})));
    // The label's letters fill rows 40 to 60; the field's console row is 42
    // to 55, not the row above it.
    int above = 0, beside = 0;
    for (int y = 28; y < 42; ++y)
        for (int x = 290; x < 380; ++x) above += r.pixel(0, x, y) != 0;
    for (int y = 42; y < 56; ++y)
        for (int x = 290; x < 380; ++x) beside += r.pixel(0, x, y) != 0;
    EXPECT_EQ(above, 0);
    EXPECT_GT(beside, 20);
}

TEST(PageMenu, EscInTheLessonNameGoesBackToThePageMenu)
{
    for (const auto& to_task : {to_add_page, to_remove_page}) {
        harness::run r("lessonedit", {}, lesson_files("rome", two_pages));
        ASSERT_TRUE(r.step(joined({to_task, {"text ro", "key Esc"}})));
        EXPECT_FALSE(r.finished());
        EXPECT_EQ(r.pixel(0, 492, 7), 15); // the page menu, entry 1 highlighted
        ASSERT_TRUE(r.step({"key Esc"}));
        EXPECT_EQ(r.pixel(0, 5, 20), 4); // the start menu
        finish(r);
        EXPECT_EQ(file(r, "rome.hdr"), header(two_pages));
    }
}

TEST(PageMenu, EscReturnsAndPlainKeysAreIgnored)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
    ASSERT_TRUE(r.step({"key Enter", "key a", "key Down", "key Down", "key F1"}));
    EXPECT_EQ(bells(r), 1);            // F1 only
    EXPECT_EQ(r.pixel(0, 492, 7), 15); // entry 1 highlighted again
    ASSERT_TRUE(r.step({"key Esc"}));
    EXPECT_EQ(r.pixel(0, 5, 20), 4);
    finish(r);
}

} // namespace
