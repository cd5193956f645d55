// The catalogue editor end to end: adding, removing, saving and leaving,
// the title and name fields, and the command bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/lessonedit/editor_run.h"

using namespace edittest;

namespace {

std::vector<std::pair<std::string, std::string>> lessons(int n) { return numbered_lessons(n, "]vs", true); }

std::vector<std::string> add(const std::string& title, const std::string& name)
{
    return joined({add_command, typed(title), typed(name)});
}

TEST(Catalogue, TheTwelfthLessonIsAddedAndTheThirteenthShowsTheFullMessage)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", catalogue(lessons(11))}}, {"twelve"}));
    ASSERT_TRUE(r.step(joined({to_catalogue, add("hgehkd uav", "twelve")})));
    EXPECT_EQ(bells(r), 0);
    ASSERT_TRUE(r.step(add_command));
    EXPECT_EQ(bells(r), 1);                              // the full message waits for a key
    EXPECT_GT(pixels_of(r, 14, 3, 312, 632, 347), 1000); // on the yellow strip
    ASSERT_TRUE(r.step(joined({{"key x"}, save_command, {"key Esc", "key Esc"}})));
    EXPECT_EQ(r.exit_code(), 0);
    auto expected = lessons(11);
    expected.push_back({"hgehkd uav", "twelve"});
    EXPECT_EQ(file(r, "lesson.sav"), catalogue(expected));
}

TEST(Catalogue, NumbersAreTypedAsWrittenAndStoredInDrawingOrder)
{
    // What the teacher types (Backspace as "<"), and the title stored: a
    // number's digits in the order draw_text draws them, right to left, so
    // that the list and the history module show the number as typed.
    struct row {
        std::string keys, stored;
    } rows[] = {
        {"]vs 583", "]vs 385"},   // درس ٥٨٣
        {"]vs 58<9", "]vs 95"},   // the last digit typed goes first
        {"12]vs34", "21]vs43"},   // two numbers
        {"]vs 1917<<", "]vs 91"}, // درس ١٩
        {"]vs 7a<3", "]vs 37"},   // a letter typed and taken back
    };
    for (const row& c : rows) {
        harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}, {"n"}));
        std::vector<std::string> keys = joined({to_catalogue, add_command});
        for (char k : c.keys)
            keys.push_back(k == '<' ? "key Backspace" : k == ' ' ? "key Space" : std::string("key ") + k);
        ASSERT_TRUE(r.step(joined({keys, {"key Enter"}, typed("n"), save_command, leave_command})));
        EXPECT_EQ(file(r, "lesson.sav"), catalogue({{c.stored, "n"}})) << c.keys;
    }
}

TEST(Catalogue, RemovingTheFirstOfThreeMovesTheOthersUp)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", catalogue(lessons(3))}}));
    ASSERT_TRUE(r.step(joined({to_catalogue, remove_command})));
    // Esc and other plain keys cannot leave the choice; the arrows move.
    ASSERT_TRUE(r.step({"key Esc", "key a", "key Down", "key Up"}));
    EXPECT_EQ(bells(r), 2);
    ASSERT_TRUE(r.step(joined({{"key Enter"}, save_command, {"key Esc", "key Esc"}})));
    EXPECT_EQ(r.exit_code(), 0);
    auto expected = lessons(3);
    expected.erase(expected.begin());
    EXPECT_EQ(file(r, "lesson.sav"), catalogue(expected));
}

TEST(Catalogue, RemovingFromAnEmptyCatalogueShowsItsMessageAndChangesNothing)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
    ASSERT_TRUE(r.step(joined({to_catalogue, remove_command, {"key Enter"}, save_command, {"key Esc", "key Esc"}})));
    EXPECT_EQ(r.exit_code(), 0);
    EXPECT_EQ(file(r, "lesson.sav"), "0");
}

TEST(Catalogue, LeavingWithoutSavingAsksOnceAndLeavesTheFileAsItWas)
{
    for (const auto& leave : {leave_command, std::vector<std::string>{"key Esc"}}) {
        harness::run r("lessonedit", {}, with_files({{"lesson.sav", catalogue(lessons(2))}}, {"new"}));
        ASSERT_TRUE(r.step(joined({to_catalogue, add("]vs []d]", "new"), remove_command, {"key Enter"}, leave})));
        // The question on the yellow strip; Esc stays with the changes.
        EXPECT_NE(r.pixel(0, 5, 20), 4);
        EXPECT_GT(pixels_of(r, 14, 3, 312, 632, 347), 1000);
        ASSERT_TRUE(r.step({"key x", "key Esc"}));
        EXPECT_EQ(bells(r), 1);
        ASSERT_TRUE(r.step(leave));
        ASSERT_TRUE(r.step({"key Enter"}));
        // Back on the start menu: its title band.
        EXPECT_EQ(r.pixel(0, 5, 20), 4);
        ASSERT_TRUE(r.step({"key Esc"}));
        EXPECT_EQ(r.exit_code(), 0);
        EXPECT_EQ(file(r, "lesson.sav"), catalogue(lessons(2)));
        for (const std::string& e : r.events()) EXPECT_NE(e, "write lesson.sav");
    }
}

TEST(Catalogue, NothingChangedOrAllSavedLeavesWithoutAsking)
{
    for (const auto& before : {std::vector<std::string>{}, joined({add("]vs []d]", "new"), save_command})}) {
        harness::run r("lessonedit", {}, with_files({{"lesson.sav", catalogue(lessons(2))}}, {"new"}));
        ASSERT_TRUE(r.step(joined({to_catalogue, before, {"key Esc"}})));
        EXPECT_EQ(r.pixel(0, 5, 20), 4);
    }
}

TEST(Catalogue, AMissingCatalogueIsAnEmptyOneAndTheSaveCreatesIt)
{
    harness::options o = with_files({}, {"lands"});
    o.remove.push_back("lesson.sav");
    harness::run r("lessonedit", {}, o);
    ASSERT_TRUE(r.step(joined({to_catalogue, add("hgHvhqd", "lands"), save_command, {"key Esc", "key Esc"}})));
    EXPECT_EQ(r.exit_code(), 0);
    EXPECT_EQ(file(r, "lesson.sav"), catalogue({{"hgHvhqd", "lands"}}));
}

TEST(Catalogue, TitleFieldTakesTwoToEighteenCharacters)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}, {"abc"}));
    ASSERT_TRUE(r.step(joined({to_catalogue, add_command})));
    // One character is too short, for Enter and for Esc alike.
    ASSERT_TRUE(r.step({"key h", "key Enter", "key Esc"}));
    EXPECT_EQ(bells(r), 2);
    // Keys outside the letters: Tab, an arrow (both of its codes at once),
    // a letter the glyph fonts lack.
    ASSERT_TRUE(r.step({"key Tab", "key Up", "key Q"}));
    EXPECT_EQ(bells(r), 5);
    // The 19th character is refused; Backspace then takes the 18th away and
    // the next one fills it again.
    ASSERT_TRUE(r.step({"text " + std::string(17, 'f'), "key t", "key Backspace", "key k"}));
    EXPECT_EQ(bells(r), 6);
    ASSERT_TRUE(r.step(joined({typed(""), typed("abc"), save_command, {"key Esc", "key Esc"}})));
    EXPECT_EQ(r.exit_code(), 0);
    EXPECT_EQ(file(r, "lesson.sav"), catalogue({{"h" + std::string(16, 'f') + "k", "abc"}}));
}

TEST(Catalogue, FileNameFieldTakesOneToEightNameCharacters)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}, {"a_b-C9xQ"}));
    ASSERT_TRUE(r.step(joined({to_catalogue, add_command, typed("hf")})));
    // Nothing typed yet: Enter and Backspace are refused with the bell.
    ASSERT_TRUE(r.step({"key Enter", "key Backspace"}));
    EXPECT_EQ(bells(r), 2);
    // Path characters and the like never reach the name.
    ASSERT_TRUE(r.step({"key /", "key .", "key Space", "key \\", "key Up"}));
    EXPECT_EQ(bells(r), 7);
    ASSERT_TRUE(r.step({"text a_b-C9xyz", "key Backspace", "text QR", "key S"}));
    EXPECT_EQ(bells(r), 10);
    ASSERT_TRUE(r.step(joined({{"key Enter"}, save_command, {"key Esc", "key Esc"}})));
    EXPECT_EQ(r.exit_code(), 0);
    EXPECT_EQ(file(r, "lesson.sav"), catalogue({{"hf", "a_b-C9xQ"}}));
}

// The history module could not show a lesson without its files: such an
// entry is refused with the bell and a message, and the catalogue stays.
TEST(Catalogue, ALessonWithoutFilesIsRefused)
{
    for (const char* missing : {"both", "body"}) {
        harness::options o = with_files({{"lesson.sav", catalogue(lessons(1))}});
        if (std::string(missing) == "body") o.files["nofiles.hdr"] = " 0 ";
        harness::run r("lessonedit", {}, o);
        ASSERT_TRUE(r.step(joined({to_catalogue, add("hgehkd", "nofiles")})));
        EXPECT_EQ(bells(r), 1) << missing;
        // The message takes the fields' place on the yellow strip: the grey
        // fields are gone and the text reaches right of the fields' labels.
        EXPECT_EQ(pixels_of(r, 7, 3, 312, 632, 347), 0) << missing;
        EXPECT_GT(94 * 36 - pixels_of(r, 14, 525, 312, 618, 347), 100) << missing;
        ASSERT_TRUE(r.step(joined({{"key x"}, save_command, {"key Esc", "key Esc"}})));
        EXPECT_EQ(r.exit_code(), 0);
        EXPECT_EQ(file(r, "lesson.sav"), catalogue(lessons(1))) << missing;
    }
}

// A catalogue read in part: the screen names what was left out, and the
// save asks before it writes over the file (Esc keeps it, Enter writes).
// Names that history would refuse are left out as they are read.
TEST(Catalogue, ADamagedCatalogueIsSavedOverOnlyWhenAsked)
{
    std::string two = catalogue(lessons(2));
    const std::pair<std::string, std::string> damaged[] = {
        {"4" + two.substr(1), two}, // two entries cut off
        {catalogue({{"hf", "les"}, {"j]", "../../x"}, {"e", "a/b"}, {"p", "abcdefghijkl"}}),
         catalogue({{"hf", "les"}})}, // names history refuses
    };
    for (const auto& [bytes, read] : damaged) {
        for (const char* answer : {"Esc", "Enter"}) {
            harness::run r("lessonedit", {}, with_files({{"lesson.sav", bytes}}));
            ASSERT_TRUE(r.step(to_catalogue));
            // The notice waits for a key on the yellow strip of a screen
            // without the catalogue yet.
            EXPECT_GT(pixels_of(r, 14, 3, 312, 632, 347), 1000);
            EXPECT_GT(94 * 36 - pixels_of(r, 14, 525, 312, 618, 347), 100);
            EXPECT_EQ(pixels_of(r, 0, 0, 0, 639, 300), 640 * 301);
            ASSERT_TRUE(
                r.step(joined({{"key x"}, save_command, {std::string("key ") + answer, "key Esc", "key Esc"}})));
            EXPECT_EQ(r.exit_code(), 0);
            std::string saved = file(r, "lesson.sav");
            if (std::string(answer) == "Esc")
                EXPECT_EQ(saved, bytes);
            else
                EXPECT_EQ(saved, read);
        }
    }
}

// A save declined at the damaged file's question saves nothing: leaving
// afterwards still asks about the unsaved changes.
TEST(Catalogue, ADeclinedSaveKeepsTheChangesUnsaved)
{
    std::string damaged = "4" + catalogue(lessons(2)).substr(1);
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", damaged}}, {"new"}));
    ASSERT_TRUE(r.step(joined({to_catalogue, {"key x"}, add("]vs []d]", "new"), save_command, {"key Esc"}})));
    ASSERT_TRUE(r.step({"key Esc"}));
    // The unsaved question, not the start menu's title band.
    EXPECT_NE(r.pixel(0, 5, 20), 4);
    // Each key's name (black) stands in its gap as a word: as far from the
    // Arabic word on its left as from the one on its right.
    for (int y0 : {312, 333}) {
        int first = 640, last = -1;
        for (int x = 4; x < 636; ++x)
            for (int y = y0; y < y0 + 15; ++y)
                if (r.pixel(0, x, y) == 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LT(first, last) << y0;
        auto arabic = [&](int x) {
            for (int y = y0; y < y0 + 15; ++y)
                if (r.pixel(0, x, y) != 0 && r.pixel(0, x, y) != 14) return true;
            return false;
        };
        int left = first, right = last;
        while (left > 0 && !arabic(left)) --left;
        while (right < 639 && !arabic(right)) ++right;
        EXPECT_LE(std::abs((first - left) - (right - last)), 2)
            << y0 << ": " << left << " " << first << " " << last << " " << right;
    }
    ASSERT_TRUE(r.step({"key Enter", "key Esc"}));
    EXPECT_EQ(r.exit_code(), 0);
    EXPECT_EQ(file(r, "lesson.sav"), damaged);
}

bool command_highlighted(const harness::run& r, int column, int row)
{
    // A blank corner of the command's bar is white when it is inverted.
    int x = column == 1 ? 303 : 103;
    return r.pixel(0, x, 313 + 21 * row) == 15;
}

TEST(Catalogue, EscInTheFileNameGoesBackToTheCommandsAndKeepsTheCatalogue)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", catalogue(lessons(1))}}, {"new"}));
    // A lesson added, then a second one given up in its name field.
    ASSERT_TRUE(
        r.step(joined({to_catalogue, add("]vs []d]", "new"), add_command, typed("hf"), {"text ab", "key Esc"}})));
    EXPECT_FALSE(r.finished());
    EXPECT_TRUE(command_highlighted(r, 1, 0));
    ASSERT_TRUE(r.step(joined({save_command, {"key Esc", "key Esc"}})));
    EXPECT_EQ(r.exit_code(), 0);
    auto expected = lessons(1);
    expected.push_back({"]vs []d]", "new"});
    EXPECT_EQ(file(r, "lesson.sav"), catalogue(expected));
}

TEST(Catalogue, TheTitleBandAndATypedTitleAreReadable)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
    ASSERT_TRUE(r.step(joined({to_catalogue, add_command, {"text hgHvhqd"}})));
    // The screen's title white on the light blue band, which no column
    // line crosses.
    EXPECT_GT(pixels_of(r, 15, 300, 2, 634, 22), 150);
    EXPECT_EQ(pixels_of(r, 6, 2, 2, 634, 22), 0);
    EXPECT_EQ(r.pixel(0, 229, 12), 9);
    EXPECT_EQ(r.pixel(0, 539, 12), 9);
    // The typed title white on the black field in its grey frame.
    EXPECT_GT(pixels_of(r, 15, 80, 311, 312, 330), 100);
    EXPECT_EQ(pixels_of(r, 8, 80, 311, 312, 330), 0);
    EXPECT_EQ(r.pixel(0, 79, 320), 7);
}

TEST(Catalogue, LeftAndRightKeepTheRow)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
    ASSERT_TRUE(r.step(to_catalogue));
    EXPECT_TRUE(command_highlighted(r, 1, 0));
    ASSERT_TRUE(r.step({"key Down"}));
    EXPECT_TRUE(command_highlighted(r, 1, 1));
    ASSERT_TRUE(r.step({"key Left"}));
    EXPECT_TRUE(command_highlighted(r, 2, 1));
    EXPECT_FALSE(command_highlighted(r, 1, 1));
    ASSERT_TRUE(r.step({"key Right"}));
    EXPECT_TRUE(command_highlighted(r, 1, 1));
    ASSERT_TRUE(r.step({"key Right", "key Down"})); // command 3, then Down wraps to command 2
    EXPECT_TRUE(command_highlighted(r, 2, 0));
    ASSERT_TRUE(r.step({"key Down"}));
    EXPECT_TRUE(command_highlighted(r, 2, 1));
    EXPECT_FALSE(command_highlighted(r, 2, 0));
    // Other extended keys and plain keys are refused.
    ASSERT_TRUE(r.step({"key F1", "key a"}));
    EXPECT_EQ(bells(r), 2);
    // Enter on command 3 leaves; the start menu comes back.
    ASSERT_TRUE(r.step({"key Enter"}));
    EXPECT_EQ(r.pixel(0, 5, 20), 4);
    ASSERT_TRUE(r.step({"key Esc"}));
    EXPECT_EQ(r.exit_code(), 0);
}

TEST(Catalogue, RowsTenToTwelveShowTwoDigitNumbers)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", catalogue(lessons(12))}}));
    ASSERT_TRUE(r.step(to_catalogue));
    // Digits are drawn in white exclusive-or on the green number column:
    // rows 1 to 9 have one glyph at x 595, rows 10 to 12 a second at 582.
    for (int row = 0; row < 12; ++row) {
        int y = 30 + 23 * row;
        EXPECT_GT(pixels_of(r, 13, 595, y, 607, y + 19), 0) << row;
        EXPECT_EQ(pixels_of(r, 13, 582, y, 594, y + 19) > 0, row >= 9) << row;
    }
    // Each lesson's name is drawn in its row, in the name column.
    for (int row = 0; row < 12; ++row) EXPECT_GT(pixels_of(r, 15, 85, 30 + 23 * row, 200, 48 + 23 * row), 0) << row;
    EXPECT_EQ(pixels_of(r, 15, 85, 30 + 23 * 12, 200, 300), 0);
}

TEST(StartMenu, KeysOfTheStartMenu)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}));
    ASSERT_TRUE(r.sync());
    EXPECT_EQ(r.video_mode(), 16);
    // Entry 1 is highlighted: its bar's blank corner is inverted blue.
    EXPECT_EQ(r.pixel(0, 502, 52), 14);
    ASSERT_TRUE(r.step({"key Down"}));
    EXPECT_EQ(r.pixel(0, 502, 52), 1);
    EXPECT_EQ(r.pixel(0, 502, 106), 14);
    ASSERT_TRUE(r.step({"key Down", "key Left", "key F1", "key a", "key Space"}));
    EXPECT_EQ(r.pixel(0, 502, 52), 14);
    EXPECT_EQ(bells(r), 4);
    ASSERT_TRUE(r.step({"key Esc"}));
    EXPECT_EQ(r.exit_code(), 0);
    EXPECT_EQ(r.video_mode(), 3);
}

} // namespace
