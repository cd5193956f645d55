// The pupil's road through the module in one script: from the main
// program's menu into the history module, the lessons screen, a page of
// each list, and back to the main program with Esc.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/history/history_run.h"

using namespace history_test;

namespace {

TEST(Road, FromTelloraThroughEveryListAndBack)
{
    harness::options o;
    o.files["lesson.sav"] = catalogue_file({{"]vs", "X"}});
    o.files["X.hdr"] = header_file({"wtpm"}, {{470, 60}});
    o.files["X.bdy"] = numbered_body(1, 3);
    harness::run r("tellora", {"nointro"}, o);
    ASSERT_TRUE(r.sync());
    // Main menu row 0: the history module.
    ASSERT_TRUE(press(r, {"Enter"}, 1500));
    ASSERT_TRUE(has(r.events(), "exec history.ovl"));
    harness::test_shot(r, "road_menu.png");
    ASSERT_TRUE(menu_entry_inverted(r, 0));
    ASSERT_TRUE(press(r, {"Enter"}, 1000));
    ASSERT_TRUE(lessons_screen_shown(r));
    // A page of a list, closed with Enter, and the list left with Esc.
    // Review pictures of each list and its first page.
    auto review = [&](const std::string& name) { harness::test_shot(r, "road_" + name + ".png"); };
    std::vector<std::vector<int>> seen; // each list's first page is its own
    auto page_of_list = [&](const std::vector<std::string>& to_list, const std::string& what) {
        ASSERT_TRUE(press(r, to_list));
        review(what + "_list");
        ASSERT_TRUE(press(r, {"Enter"}, 1000));
        review(what + "_page");
        EXPECT_EQ(page_side(r), 0) << what;
        std::vector<int> text = text_window(r, 0);
        for (const auto& t : seen) EXPECT_NE(t, text) << what;
        seen.push_back(text);
        EXPECT_GT(pixels_of(r, 0, 238, 198, 634, 317, 15), 200) << what << ": its text";
        ASSERT_TRUE(press(r, {"Enter", "Esc"}));
    };
    page_of_list({"Enter"}, "sadrel");
    // The small menu comes back at its first entry after each lesson.
    page_of_list({"Down", "Enter", "Enter"}, "tavorin");
    page_of_list({"Down", "Enter"}, "pelu");
    page_of_list({"Down", "Down", "Enter"}, "ridesk");
    page_of_list({"Up", "Enter"}, "vos");
    ASSERT_TRUE(press(r, {"Esc"}));
    // Each list comes back to the lessons menu at its first entry.
    EXPECT_TRUE(row_inverted(r, 216, 197));
    page_of_list({"Down", "Down", "Enter"}, "kint");
    page_of_list({"Up", "Up", "Enter"}, "dulm");
    // The added lessons: the catalogue, the lesson's list, its page.
    ASSERT_TRUE(press(r, {"Up", "Enter"}));
    page_of_list({"Enter"}, "an added lesson");
    ASSERT_TRUE(press(r, {"Esc"}));
    EXPECT_TRUE(lessons_screen_shown(r));
    ASSERT_TRUE(press(r, {"Esc"}, 1000));
    ASSERT_TRUE(menu_entry_inverted(r, 0));
    ASSERT_TRUE(press(r, {"Esc"}, 1500));
    EXPECT_TRUE(has(r.events(), "exec tellora.exe f nointro"));
    EXPECT_FALSE(r.finished()) << "the main program's menu waits";
    EXPECT_EQ(count_prefix(r.events(), "exec "), 2);
}

} // namespace
