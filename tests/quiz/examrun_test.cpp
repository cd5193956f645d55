// The quiz engine end to end: its command line, the bank it is given, the
// length menu, the question loop and the percentage it ends with.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/graphics.h"
#include "tests/quiz/quiz_run.h"

using namespace quiztest;

namespace {

std::vector<std::string> times(int n, const std::vector<std::string>& keys)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), keys.begin(), keys.end());
    return out;
}

const std::string fail_line = "text An error occurred while opening \"test.qes\" .";

TEST(Start, FewerThanTwoArgumentsShowTheUsage)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"landex.qes"}}) {
        harness::run r("examrun", args);
        EXPECT_EQ(r.exit_code(), 2) << args.size();
        EXPECT_NE(r.text_screen().find("usage: examrun BANK PROGRAM"), std::string::npos) << r.text_screen();
    }
}

TEST(Start, AReturnProgramOutsideTheSuiteIsNeverStarted)
{
    for (std::string name : {"/bin/sh", "landex", "../landex.ovl", "examrun.ovl", "LANDEX.OVL", ""}) {
        harness::run r("examrun", {"landex.qes", name});
        EXPECT_EQ(r.exit_code(), 2) << name;
        std::vector<std::string> e = r.events();
        EXPECT_TRUE(has(e, "text examrun: \"" + name + "\" is not a program of the suite; it is not started.")) << name;
        for (const std::string& line : e) EXPECT_NE(line.rfind("exec", 0), 0u) << line;
    }
}

// A directory of programs: examrun itself and stand-ins that report their
// arguments for the named programs.
std::string programs_with(const std::vector<std::string>& stand_ins)
{
    std::string dir = harness::scratch_dir("examrun-bin");
    std::filesystem::create_symlink(harness::bin_dir() + "/examrun", dir + "/examrun");
    for (const std::string& p : stand_ins)
        std::filesystem::create_symlink(harness::bin_dir() + "/suite-stub", dir + "/" + p);
    return dir;
}

TEST(Start, ABankNameThatIsNotAPlainBankFileIsNeverRead)
{
    for (std::string name :
         {"../landex.qes", "/etc/passwd", "landex", "sub/landex.qes", "toolongname.qes", ".qes", "a b.qes"}) {
        harness::run r("examrun", {name, "landex.ovl"});
        EXPECT_EQ(r.exit_code(), 2) << name;
        EXPECT_TRUE(has(r.events(), "text examrun: \"" + name +
                                        "\" is not the name of a question bank (NAME.qes); it is not read."))
            << name;
    }
    for (std::string name : {"landex.qes", "history.qes", "My_Quiz1.qes", "a-b.qes"}) {
        harness::options o = with_bank(bank_of({simple(1, 0)}));
        o.files[name] = o.files["test.qes"];
        harness::run r("examrun", {name, "landex.ovl"}, o);
        ASSERT_TRUE(r.step(start_quiz)) << name;
        EXPECT_TRUE(question_shown(r)) << name;
    }
}

TEST(Start, EscOnTheMenuStartsTheReturnProgramWithNoArguments)
{
    struct row {
        std::string file, program;
    } rows[] = {{"landex.ovl", "landex"}, {"history.ovl", "history"}, {"tellora.exe", "tellora"}};
    for (const row& w : rows) {
        harness::options o;
        o.bin_dir = programs_with({w.program});
        harness::run r("examrun", {"landex.qes", w.file}, o);
        ASSERT_TRUE(r.sync());
        EXPECT_TRUE(menu_shown(r));
        EXPECT_TRUE(menu_row_inverted(r, 0));
        ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
        EXPECT_EQ(r.exit_code(), 0);
        std::vector<std::string> e = r.events();
        EXPECT_TRUE(has(e, "exec " + w.file)) << w.file;
        EXPECT_TRUE(has(e, "text stub " + w.program)) << w.file;
    }
    // When the exec fails: the file error exit, naming the program.
    harness::options o;
    o.bin_dir = programs_with({});
    harness::run r("examrun", {"landex.qes", "history.ovl"}, o);
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_EQ(r.exit_code(), 2);
    std::vector<std::string> e = r.events();
    EXPECT_TRUE(has(e, "exec-failed history.ovl"));
    EXPECT_TRUE(has(e, "text An error occurred while opening \"history.ovl\" ."));
}

TEST(Bank, NothingToAskEndsThroughTheFileErrorExit)
{
    struct row {
        const char* what;
        bool present;
        std::string bytes;
        bool read; // the bank was read, but none of its questions can be asked
    };
    record bad_answer = simple(1, 3);
    record negative = simple(2, -1);
    std::string no_zero = bank_of({simple(3, 0)});
    for (int i = 0; i < 41; ++i) no_zero[static_cast<std::size_t>(i)] = 'h';
    std::string option_no_zero = bank_of({simple(4, 0)});
    for (int i = 41; i < 62; ++i) option_no_zero[static_cast<std::size_t>(i)] = 'h';
    std::vector<record> fifty_nine_bad(59, bad_answer);
    std::vector<record> sixty = fifty_nine_bad;
    sixty.push_back(simple(60, 0));
    const row rows[] = {
        {"missing", false, "", false},
        {"empty", true, "", false},
        {"105 bytes", true, bank_of({simple(1, 0)}).substr(0, 105), false},
        {"answer 3 and -1", true, bank_of({bad_answer, negative}), true},
        {"question without its zero", true, no_zero, true},
        {"option without its zero", true, option_no_zero, true},
        {"the 60th record is never read", true, bank_of(sixty), true},
        {"all zeros: blank questions", true, std::string(3 * 106, '\0'), true},
    };
    for (const row& w : rows) {
        harness::options o = with_bank(w.bytes);
        if (!w.present) {
            o.files.clear();
            o.remove.push_back("test.qes");
        }
        harness::run r("examrun", test_args, o);
        ASSERT_TRUE(r.step(start_quiz)) << w.what;
        EXPECT_EQ(r.exit_code(), 2) << w.what;
        std::vector<std::string> e = r.events();
        // A bank that was read is not said to be missing, nor its questions
        // left out one line before it ends.
        EXPECT_EQ(has(e, fail_line), !w.read) << w.what;
        EXPECT_EQ(has(e, "text Every question of \"test.qes\" is damaged: none can be asked."), w.read) << w.what;
        for (const std::string& l : e) EXPECT_EQ(l.find("left out"), std::string::npos) << w.what << ": " << l;
    }
}

TEST(Bank, DamagedRecordsAreLeftOutAndTheRestAsked)
{
    // Record 1 cannot be asked; every question is then record 2, whose right
    // option is the first: ten Enters are ten right answers.
    std::vector<record> records = {simple(1, 7), simple(2, 0)};
    harness::run r("examrun", test_args, with_bank(bank_of(records) + "trailing"));
    ASSERT_TRUE(r.step(start_quiz));
    // Said in Arabic on the stripes under the title, the bank's name in Latin.
    int white = 0;
    for (int y = 36; y < 58; ++y)
        for (int x = 100; x < 634; ++x) white += r.pixel(0, x, y) == 15;
    EXPECT_GT(white, 300);
    ASSERT_TRUE(steps(r, times(10, answer(0))));
    EXPECT_EQ(right_tunes(r), 10);
    EXPECT_EQ(wrong_tunes(r), 0);
    EXPECT_TRUE(score_shown(r));
}

// The columns from x0 on with a white pixel in rows y0 to y1, up to the
// first run of five empty columns after the first of them: how wide the
// leftmost group of ink is, and where it starts.
std::pair<int, int> first_ink_group(const harness::run& r, int y0, int y1, int x0 = 8)
{
    int start = -1, last = -1;
    for (int x = x0; x < 640; ++x) {
        bool ink = false;
        for (int y = y0; y <= y1 && !ink; ++y) ink = r.pixel(0, x, y) == 15;
        if (!ink) {
            if (start >= 0 && x - last > 5) break;
            continue;
        }
        if (start < 0) start = x;
        last = x;
    }
    return {start, start < 0 ? 0 : last - start + 1};
}

TEST(Bank, TheBanksNameStaysClearOfTheLeftOutLine)
{
    // Two-digit counts and numbers make the Arabic line longest, and a
    // bank's name is at most twelve letters: it stands left of the line's
    // end (x 8 on is inside the frame).
    struct {
        std::string name;
        int good, damaged; // good records first, so the first damaged one is good + 1
    } rows[] = {
        {"test.qes", 0, 1},
        {"longbank.qes", 9, 12},
    };
    for (const auto& w : rows) {
        std::vector<record> records;
        for (int i = 1; i <= w.good; ++i) records.push_back(simple(i, 0));
        for (int i = 0; i < w.damaged; ++i) records.push_back(simple(w.good + 1 + i, 7));
        records.push_back(simple(99, 1));
        harness::options o = with_bank(bank_of(records));
        o.files[w.name] = o.files["test.qes"];
        harness::run r("examrun", {w.name, "landex.ovl"}, o);
        ASSERT_TRUE(r.step(start_quiz)) << w.name;
        int name_width = 8 * static_cast<int>(w.name.size());
        // In the name's rows its letters are the leftmost group, as wide as
        // the name at most, with a gap before the Arabic letters.
        auto [x, width] = first_ink_group(r, 43, 50);
        EXPECT_GE(x, 8) << w.name;
        EXPECT_LE(width, name_width) << w.name;
    }
}

TEST(Bank, TheFiftyNinthRecordIsTheLastAsked)
{
    // 58 damaged records and a good one: the good one is asked.
    std::vector<record> records(58, simple(1, 9));
    records.push_back(simple(59, 2));
    harness::run r("examrun", test_args, with_bank(bank_of(records)));
    ASSERT_TRUE(r.step(start_quiz));
    ASSERT_TRUE(question_shown(r));
    ASSERT_TRUE(r.step(answer(2)));
    EXPECT_EQ(right_tunes(r), 1);
}

TEST(Menu, EnterAtOnceGivesTenQuestions)
{
    harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 1)})));
    ASSERT_TRUE(r.step(start_quiz));
    ASSERT_TRUE(steps(r, times(9, answer(0))));
    EXPECT_TRUE(question_shown(r));
    EXPECT_EQ(wrong_tunes(r), 9);
    ASSERT_TRUE(r.step(answer(0)));
    EXPECT_EQ(wrong_tunes(r), 10);
    EXPECT_TRUE(score_shown(r));
    EXPECT_EQ(score_on_screen(r), 0);
}

TEST(Menu, TheLightsRunWhileTheMenuWaits)
{
    harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 0)})));
    ASSERT_TRUE(r.sync());
    // The squares of the frame, each side in its order of the four cycled
    // entries.
    const int top[4] = {10, 11, 12, 13}, left[4] = {13, 12, 11, 10}, bottom[4] = {10, 13, 12, 11},
              right[4] = {10, 11, 12, 13};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(r.pixel(0, 20 * i + 5, 5), top[i % 4]) << "top " << i;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(r.pixel(0, 5, 20 * i + 25), left[i % 4]) << "left " << i;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(r.pixel(0, 20 * i + 25, 305), bottom[i % 4]) << "bottom " << i;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(r.pixel(0, 625, 20 * i + 25), right[i % 4]) << "right " << i;
    ASSERT_TRUE(r.step({"wait 100"}));
    // The four hardware colours 12..15 run through entries 10..13, one place
    // apart.
    int first = r.palette(10);
    ASSERT_GE(first, 12);
    ASSERT_LE(first, 15);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(r.palette(10 + i), 12 + (first - 12 + i) % 4);
    // The quiz runs with the palette the menu found.
    ASSERT_TRUE(r.step(start_quiz));
    for (int i = 10; i <= 13; ++i) EXPECT_EQ(r.palette(i), pc::getdefaultpalette()->colors[i]);
}

// The lights, the title band (entry 12) and the F1 label (entry 11) change
// colour together: the times (ms) at which entry 10 changed, over `ms` of
// the program's time (virtual time); in real time until `enough` changes
// were seen or `ms` passed, so that a loaded machine that runs the program
// late only makes the watch longer.
std::vector<std::int64_t> light_changes(harness::run& r, bool real_time, int ms, std::size_t enough = 0)
{
    std::vector<std::int64_t> at;
    int last = r.palette(10);
    auto start = std::chrono::steady_clock::now();
    auto wall_ms = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    std::int64_t t0 = r.now_ms();
    // The harness's channel holds the program at a poll without a command:
    // in real time one long wait keeps it running while the test watches.
    if (real_time) r.wait(ms + 500);
    for (std::int64_t t = 0; t < ms;) {
        if (real_time) {
            usleep(2000);
            t = wall_ms();
        } else {
            r.step({"wait 10"});
            t = r.now_ms() - t0;
        }
        int now = r.palette(10);
        if (now != last) at.push_back(t);
        last = now;
        if (real_time && enough > 0 && at.size() >= enough) break;
    }
    return at;
}

// The most changes within any one second (seen at samples 10 ms apart, so
// two changes 1000 ms apart may be seen 990 ms apart).
std::size_t most_in_a_second(const std::vector<std::int64_t>& at)
{
    std::size_t most = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        std::size_t n = 0;
        for (std::size_t j = i; j < at.size() && at[j] < at[i] + 990; ++j) ++n;
        most = std::max(most, n);
    }
    return most;
}

TEST(Menu, TheLightsStepFourTimesASecondNeverFaster)
{
    for (bool real_time : {false, true}) {
        harness::options o = with_bank(bank_of({simple(1, 0)}));
        o.real_time = real_time;
        harness::run r("examrun", test_args, o);
        ASSERT_TRUE(r.sync());
        // A step every 250 ms: visibly running round, and each square
        // flashing no more than twice a second (three is the limit for
        // flashing areas this large; a flash is two changes). Exactly so in
        // the program's virtual time; in real time, as seen from outside by
        // a watch that may run late itself, never faster.
        std::vector<std::int64_t> at = real_time ? light_changes(r, true, 30000, 12) : light_changes(r, false, 3000);
        EXPECT_GE(at.size(), real_time ? 12u : 11u) << real_time;
        EXPECT_LE(at.size(), real_time ? 12u : 13u) << real_time;
        EXPECT_LE(most_in_a_second(at), real_time ? 6u : 4u) << ::testing::PrintToString(at);
        if (!real_time) {
            for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 250, 10) << i;
        }
    }
}

TEST(Menu, TheMenuAfterAQuizHighlightsTheFirstEntry)
{
    harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 0)})));
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1100"}));
    ASSERT_TRUE(question_shown(r));
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_TRUE(menu_shown(r));
    EXPECT_TRUE(menu_row_inverted(r, 0));
    EXPECT_FALSE(menu_row_inverted(r, 2));
}

TEST(Quiz, TwentyAndThirtyQuestionsOverFiveRecords)
{
    std::vector<record> records;
    for (int i = 1; i <= 5; ++i) records.push_back(simple(i, 0));
    // The second entry with Down and Enter; the third with a click, which
    // flashes it and confirms it.
    const std::vector<std::string> starts[] = {{"key Down", "key Enter", "wait 1100"}, {"click 300 185", "wait 1500"}};
    for (int entry : {1, 2}) {
        int n = 10 + 10 * entry;
        harness::run r("examrun", test_args, with_bank(bank_of(records)));
        ASSERT_TRUE(r.step(starts[entry - 1]));
        ASSERT_TRUE(question_shown(r)) << n;
        ASSERT_TRUE(steps(r, times(n - 1, answer(0))));
        EXPECT_TRUE(question_shown(r)) << n;
        ASSERT_TRUE(r.step(answer(0)));
        EXPECT_EQ(right_tunes(r), n);
        EXPECT_TRUE(score_shown(r)) << n;
    }
}

// The question bands of the first questions of a quiz on five records.
std::vector<std::vector<std::uint8_t>> first_questions(const std::string& time)
{
    std::vector<record> records;
    for (int i = 1; i <= 5; ++i) records.push_back(simple(i, 0));
    harness::options o = with_bank(bank_of(records));
    o.time = time;
    harness::run r("examrun", test_args, o);
    EXPECT_TRUE(r.step(start_quiz));
    std::vector<std::vector<std::uint8_t>> bands;
    for (int i = 0; i < 8; ++i) {
        bands.push_back(pixels(r, 30, 69, 610, 91));
        EXPECT_TRUE(r.step(answer(0)));
    }
    return bands;
}

TEST(Quiz, EachQuizReadsTheBankAnew)
{
    harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 1)})));
    ASSERT_TRUE(r.step(start_quiz));
    ASSERT_TRUE(r.step(answer(0)));
    EXPECT_EQ(wrong_tunes(r), 1);
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    // The bank changes between two quizzes: the next quiz asks the new one.
    ASSERT_TRUE(harness::write_file(r.dir + "/test.qes", bank_of({simple(1, 0)})));
    ASSERT_TRUE(r.step(start_quiz));
    ASSERT_TRUE(r.step(answer(0)));
    EXPECT_EQ(wrong_tunes(r), 1);
    EXPECT_EQ(right_tunes(r), 1);
}

TEST(Quiz, QuizzesStartedInTheSameSecondAskTheSameQuestions)
{
    std::vector<std::vector<std::uint8_t>> a = first_questions("2026-12-22T10:00:00");
    EXPECT_EQ(first_questions("2026-12-22T10:00:00"), a);
    EXPECT_NE(first_questions("2026-12-22T10:00:07"), a);
}

TEST(Quiz, SevenOfTenGiveSeventyAndOneOfThirtyGivesFour)
{
    // With the font stash, and without it: then the big font is read again
    // after the help box and the score screen.
    for (long farheap : {-1L, 1000L}) {
        harness::options o = with_bank(bank_of({simple(1, 0)}));
        o.farheap = farheap;
        harness::run r("examrun", test_args, o);
        ASSERT_TRUE(r.sync());
        std::vector<std::uint8_t> menu = pixels(r, 0, 0, 639, 349);
        ASSERT_TRUE(r.step(start_quiz));
        ASSERT_TRUE(r.step({"key F1", "wait 1000", "key Esc", "wait 1000"}));
        ASSERT_TRUE(steps(r, times(7, answer(0))));
        ASSERT_TRUE(steps(r, times(3, answer(1))));
        ASSERT_TRUE(score_shown(r));
        EXPECT_EQ(score_on_screen(r), 70) << farheap;
        // The menu comes back as it was: the big font is the font again.
        ASSERT_TRUE(r.step(start_quiz));
        ASSERT_TRUE(menu_shown(r));
        EXPECT_EQ(pixels(r, 0, 0, 639, 349), menu) << farheap;

        ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1100"}));
        ASSERT_TRUE(r.step(answer(0)));
        ASSERT_TRUE(steps(r, times(29, answer(2))));
        ASSERT_TRUE(score_shown(r));
        EXPECT_EQ(score_on_screen(r), 4) << farheap;
    }
}

TEST(Quiz, EscOnAQuestionOrAfterItsFeedbackGoesBackToTheMenu)
{
    struct row {
        int answered;      // questions answered before
        bool after_answer; // Esc after the feedback of the next one
        const char* esc;   // the key, or the right button
    } rows[] = {{0, false, "key Esc"}, {3, false, "rclick"}, {2, true, "key Esc"}, {9, true, "rclick"}};
    for (const row& w : rows) {
        harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 0)})));
        ASSERT_TRUE(r.step(start_quiz));
        ASSERT_TRUE(steps(r, times(w.answered, answer(0))));
        if (w.after_answer) {
            ASSERT_TRUE(r.step(start_quiz));
        }
        std::size_t mark = r.events().size();
        ASSERT_TRUE(r.step({w.esc, "wait 1000"}));
        EXPECT_TRUE(menu_shown(r)) << w.answered;
        // Esc on a question plays the back tune; after the feedback none.
        bool tune = has(events_from(r, mark), "sound 2794");
        EXPECT_EQ(tune, !w.after_answer) << w.answered;
    }
}

TEST(Quiz, AClickOnTheSecondOptionAnswersWithIt)
{
    harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 1)})));
    ASSERT_TRUE(r.step(start_quiz));
    ASSERT_TRUE(r.step({"click 300 125", "wait 2000"}));
    EXPECT_TRUE(option_inverted(r, 1));
    EXPECT_FALSE(option_inverted(r, 0));
    EXPECT_EQ(right_tunes(r), 1);
    EXPECT_EQ(wrong_tunes(r), 0);
    // A click between the options' bars (y 115) chooses nothing.
    ASSERT_TRUE(r.step({"key Space", "click 300 115", "wait 1000"}));
    EXPECT_EQ(right_tunes(r) + wrong_tunes(r), 1);
    EXPECT_TRUE(option_inverted(r, 0));
}

// How the feedback line looks is pinned by the reference screens
// (tests/golden, examrun.keys); here its parts change with what they show.
TEST(Quiz, AfterAWrongAnswerTheFeedbackNamesTheRightOption)
{
    // The same question with another right option, and a wrong answer to each.
    auto wrong_feedback = [](int right) {
        record q = {"sc,hg", {"hgH,g", "hgehkd", "hgehge"}, right};
        harness::run r("examrun", test_args, with_bank(bank_of({q})));
        EXPECT_TRUE(r.step(start_quiz));
        std::vector<std::uint8_t> empty_line = pixels(r, 30, 199, 610, 221);
        EXPECT_TRUE(r.step(start_quiz));
        std::vector<std::uint8_t> answer = pixels(r, 31, 200, 360, 221), label = pixels(r, 361, 200, 609, 221);
        EXPECT_NE(pixels(r, 30, 199, 610, 221), empty_line);
        return std::make_pair(answer, label);
    };
    auto third = wrong_feedback(2), second = wrong_feedback(1);
    EXPECT_EQ(third.second, second.second) << "the label is the same for every question";
    EXPECT_NE(third.first, second.first) << "the answer named is the right option";

    record q = {"sc,hg", {"hgH,g", "hgehkd", "hgehge"}, 2};
    harness::run r("examrun", test_args, with_bank(bank_of({q})));
    ASSERT_TRUE(r.step(start_quiz));
    std::vector<std::uint8_t> empty_line = pixels(r, 30, 199, 610, 221);
    ASSERT_TRUE(r.step(start_quiz));
    std::vector<std::uint8_t> wrong = pixels(r, 31, 200, 609, 221);
    // The next question shows the empty line again; its right answer shows
    // the other feedback.
    ASSERT_TRUE(r.step({"key Space"}));
    EXPECT_EQ(pixels(r, 30, 199, 610, 221), empty_line);
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1100"}));
    std::vector<std::uint8_t> right = pixels(r, 31, 200, 609, 221);
    EXPECT_NE(pixels(r, 30, 199, 610, 221), empty_line);
    EXPECT_NE(right, wrong);
}

TEST(Quiz, PlainKeysOnAQuestionRingAndChangeNothing)
{
    harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 0)})));
    ASSERT_TRUE(r.step(start_quiz));
    std::vector<std::uint8_t> before = pixels(r, 0, 0, 639, 349);
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key q", "key 1", "key Left"}));
    EXPECT_EQ(events_from(r, mark), std::vector<std::string>(3, "bell"));
    EXPECT_EQ(pixels(r, 0, 0, 639, 349), before);
}

} // namespace

namespace {

TEST(Quiz, AKeyDuringTheRightTuneDoesNotSkipTheWaitAfterIt)
{
    harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 0)})));
    ASSERT_TRUE(r.step(start_quiz));
    std::vector<std::uint8_t> empty_line = pixels(r, 30, 199, 610, 221);
    // Space comes 100 ms into the 660 ms tune (pressed as a user would: a
    // script's `key` would wait for the tune to end).
    ASSERT_TRUE(r.step({"key Enter", "wait 100", "press Space", "wait 1000"}));
    EXPECT_EQ(right_tunes(r), 1);
    EXPECT_NE(pixels(r, 30, 199, 610, 221), empty_line);
    ASSERT_TRUE(r.step({"key Space", "wait 10"}));
    EXPECT_EQ(pixels(r, 30, 199, 610, 221), empty_line);
}

TEST(Quiz, FOneOnAQuestionOpensTheHelpAndLeavesTheQuestionAsItWas)
{
    harness::run r("examrun", test_args, with_bank(bank_of({simple(1, 0)})));
    ASSERT_TRUE(r.step(start_quiz));
    std::vector<std::uint8_t> before = pixels(r, 0, 0, 639, 349);
    ASSERT_TRUE(r.step({"key F1", "wait 1000"}));
    EXPECT_EQ(r.pixel(0, 110, 95), 14); // the help box
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_EQ(pixels(r, 0, 0, 639, 349), before);
    ASSERT_TRUE(r.step(answer(0)));
    EXPECT_EQ(right_tunes(r), 1);
}

} // namespace
