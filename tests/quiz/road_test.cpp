// The pupil's whole road through the suite in one run: the main program
// with its intro, a module, its quiz, the score screen and back, checked by
// the hand-overs in the journal and the screen at each stop. Each stop's
// screen is saved when TELLORA_TEST_SHOTS names a directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/geography/landex_screens.h"
#include "tests/quiz/quiz_run.h"

namespace {

using quiztest::answer;
using quiztest::steps;

void shot(const harness::run& r, const std::string& name) { harness::test_shot(r, name); }

bool main_menu_shown(const harness::run& r)
{
    return r.pixel(0, 172, 87) == 15 && r.pixel(0, 468, 213) == 7 && r.pixel(0, 170, 85) == 6;
}

// The hand-overs of the run so far.
std::vector<std::string> execs(const harness::run& r)
{
    std::vector<std::string> out;
    for (const std::string& e : r.events())
        if (e.rfind("exec", 0) == 0) out.push_back(e);
    return out;
}

// From the main program's intro to its main menu.
void through_the_intro(harness::run& r)
{
    ASSERT_TRUE(r.step({"wait 30000", "key x"}));
    ASSERT_TRUE(main_menu_shown(r));
    shot(r, "road-main-menu.png");
}

// From the quiz menu through ten questions and the score screen back to
// the quiz menu, then Esc to the module.
void through_a_quiz(harness::run& r, const std::string& name)
{
    ASSERT_TRUE(quiztest::menu_shown(r));
    shot(r, "road-" + name + "-quiz-menu.png");
    ASSERT_TRUE(r.step(quiztest::start_quiz));
    ASSERT_TRUE(quiztest::question_shown(r));
    shot(r, "road-" + name + "-question.png");
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) {
        std::vector<std::string> a = answer(i % 3);
        keys.insert(keys.end(), a.begin(), a.end());
    }
    ASSERT_TRUE(steps(r, keys));
    ASSERT_TRUE(r.step({"wait 5000"}));
    ASSERT_TRUE(quiztest::score_shown(r));
    shot(r, "road-" + name + "-score.png");
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    ASSERT_TRUE(quiztest::menu_shown(r));
    ASSERT_TRUE(r.step({"key Esc", "wait 3000"}));
}

TEST(Road, ThroughTheGeographyModuleAndItsQuiz)
{
    harness::run r("tellora", {});
    through_the_intro(r);
    ASSERT_TRUE(r.step({"key Down", "key Enter", "wait 3000"}));
    EXPECT_TRUE(landex_test::main_entry_inverted(r, 0));
    shot(r, "road-landex-menu.png");
    // The country browser: the selection screen, then Mauritania's menu.
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_EQ(landex_test::inverted_countries(r), std::vector<int>{1});
    shot(r, "road-landex-select.png");
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_EQ(landex_test::country_menu_title(r), landex_test::expected_country_menu_title(1));
    shot(r, "road-landex-country.png");
    // Its two fact sheets, each left with Enter back to the country menu.
    std::vector<std::uint8_t> country = quiztest::pixels(r, 0, 0, 639, 349);
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_NE(quiztest::pixels(r, 0, 0, 639, 349), country);
    shot(r, "road-landex-first-sheet.png");
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_TRUE(landex_test::country_entry_inverted(r, 0));
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1000"}));
    EXPECT_NE(quiztest::pixels(r, 0, 0, 639, 349), country);
    shot(r, "road-landex-second-sheet.png");
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    EXPECT_EQ(quiztest::pixels(r, 0, 0, 639, 349), country);
    // Back to the module's menu, and its quiz.
    ASSERT_TRUE(r.step({"key Esc", "wait 1000", "key Esc", "wait 3000"}));
    EXPECT_TRUE(landex_test::main_entry_inverted(r, 0));
    ASSERT_TRUE(r.step({"key Down", "key Enter", "wait 3000"}));
    through_a_quiz(r, "landex");
    EXPECT_TRUE(landex_test::main_entry_inverted(r, 0));
    shot(r, "road-landex-again.png");
    ASSERT_TRUE(r.step({"key Esc", "wait 3000"}));
    EXPECT_TRUE(main_menu_shown(r));
    shot(r, "road-main-again.png");
    EXPECT_EQ(execs(r), (std::vector<std::string>{"exec landex.ovl", "exec examrun.ovl f landex.qes landex.ovl",
                                                  "exec landex.ovl", "exec tellora.exe d nointro"}));
}

// The history module's main menu: entry e of (222, 223) rows 21 high, 1
// apart, the inverted one white where the plain ones are black.
bool history_entry_inverted(const harness::run& r, int e) { return r.pixel(0, 224, 225 + 22 * e) == 15; }

// The lessons screens share the yellow band under the region map.
bool lessons_band_shown(const harness::run& r) { return r.pixel(0, 20, 160) == 14; }

TEST(Road, ThroughTheHistoryModuleALessonAndItsQuiz)
{
    if (!std::filesystem::exists(harness::bin_dir() + "/history")) GTEST_SKIP() << "the history module is not built";
    harness::run r("tellora", {});
    through_the_intro(r);
    ASSERT_TRUE(r.step({"key Enter", "wait 3000"}));
    EXPECT_TRUE(history_entry_inverted(r, 0));
    EXPECT_FALSE(history_entry_inverted(r, 1));
    shot(r, "road-history-menu.png");
    // The lessons screen, the first lesson's list and its first page.
    ASSERT_TRUE(r.step({"key Enter", "wait 3000"}));
    EXPECT_TRUE(lessons_band_shown(r));
    std::vector<std::uint8_t> lessons = quiztest::pixels(r, 0, 0, 639, 349);
    shot(r, "road-history-lessons.png");
    ASSERT_TRUE(r.step({"key Enter", "wait 3000"}));
    EXPECT_TRUE(lessons_band_shown(r));
    std::vector<std::uint8_t> list = quiztest::pixels(r, 0, 0, 639, 349);
    EXPECT_NE(list, lessons);
    shot(r, "road-history-list.png");
    ASSERT_TRUE(r.step({"key Enter", "wait 3000"}));
    EXPECT_TRUE(lessons_band_shown(r));
    EXPECT_NE(quiztest::pixels(r, 0, 0, 639, 349), list);
    shot(r, "road-history-page.png");
    // Esc back through the list and the lessons screen to the module's
    // menu, and its quiz.
    ASSERT_TRUE(r.step({"key Esc", "wait 3000"}));
    EXPECT_EQ(quiztest::pixels(r, 0, 0, 639, 349), list);
    ASSERT_TRUE(r.step({"key Esc", "wait 3000"}));
    EXPECT_TRUE(lessons_band_shown(r));
    ASSERT_TRUE(r.step({"key Esc", "wait 3000"}));
    EXPECT_TRUE(history_entry_inverted(r, 0));
    ASSERT_TRUE(r.step({"key Down", "key Enter", "wait 3000"}));
    through_a_quiz(r, "history");
    EXPECT_TRUE(history_entry_inverted(r, 0));
    shot(r, "road-history-again.png");
    ASSERT_TRUE(r.step({"key Esc", "wait 3000"}));
    EXPECT_TRUE(main_menu_shown(r));
    shot(r, "road-main-after-history.png");
    EXPECT_EQ(execs(r), (std::vector<std::string>{"exec history.ovl", "exec examrun.ovl f history.qes history.ovl",
                                                  "exec history.ovl", "exec tellora.exe f nointro"}));
}

} // namespace
