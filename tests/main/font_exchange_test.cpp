// The exchange of the two big fonts: done twice it restores the first
// arrangement; cut off after any of its renames, the next start finishes
// it, so that no font is ever lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "main/font_exchange.h"
#include "platform/dos.h"
#include "tests/main/main_run.h"

using namespace maintest;
namespace fs = std::filesystem;

namespace {

const std::string font_a = shipped("usedfont.dat");
const std::string font_b = shipped("scndfont.dat");

// A picture of the menu's text, which shows the font in use.
std::vector<std::uint8_t> menu_text(const harness::run& r)
{
    std::vector<std::uint8_t> px;
    for (int y = 86; y < 210; ++y)
        for (int x = 171; x < 465; ++x) px.push_back(r.pixel(0, x, y));
    return px;
}

TEST(FontExchange, TwiceBringsBackTheFirstArrangement)
{
    harness::run r("tellora", {"nointro"});
    ASSERT_TRUE(r.sync());
    std::vector<std::uint8_t> first = menu_text(r);
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1000"}));
    EXPECT_EQ(data_file(r, "usedfont.dat"), font_b);
    EXPECT_EQ(data_file(r, "scndfont.dat"), font_a);
    EXPECT_FALSE(fs::exists(r.dir + "/tempfile.dat"));
    // The restarted program draws with the other font.
    EXPECT_TRUE(main_menu_shown(r));
    EXPECT_NE(menu_text(r), first);
    harness::test_shot(r, "main-second-font.png");
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1000"}));
    EXPECT_EQ(data_file(r, "usedfont.dat"), font_a);
    EXPECT_EQ(data_file(r, "scndfont.dat"), font_b);
    EXPECT_EQ(menu_text(r), first);
    EXPECT_EQ(count(r.events(), "exec tellora.exe f nointro"), 2);
}

TEST(FontExchange, WithoutTheSecondFontNothingIsRenamed)
{
    harness::options o;
    o.remove = {"scndfont.dat"};
    harness::run r("tellora", {"nointro"}, o);
    ASSERT_TRUE(r.sync());
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1000"}));
    // The program restarts as always, with its font in place.
    EXPECT_EQ(events_from(r, mark), joined({tune_ok_events, {"exec tellora.exe f nointro"}}));
    EXPECT_EQ(data_file(r, "usedfont.dat"), font_a);
    EXPECT_FALSE(fs::exists(r.dir + "/scndfont.dat"));
    EXPECT_TRUE(main_menu_shown(r));
}

TEST(FontExchange, AFailedRestartLeavesTheMenuWaiting)
{
    program_dir bin(links{{"tellora", "tellora"}});
    harness::run r("tellora", {"nointro"}, bin.with_programs());
    ASSERT_TRUE(r.sync());
    bin.remove("tellora");
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1000"}));
    EXPECT_TRUE(has(r.events(), "exec-failed tellora.exe"));
    EXPECT_EQ(data_file(r, "usedfont.dat"), font_b); // the exchange itself took place
    EXPECT_FALSE(r.finished());
    EXPECT_TRUE(main_row_inverted(r, 2));
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_EQ(r.exit_code(), 0);
}

// The exchange cut off after each of its renames: the renames are the
// program's own steps, applied here one by one, since a rename is atomic
// and nothing else happens between two of them.
TEST(FontExchange, CutOffAfterAnyRenameTheNextStartFinishesIt)
{
    harness::local_machine();
    for (int done = 0; done <= 3; ++done) {
        harness::write_file(tellora::used_font, font_a);
        harness::write_file(tellora::second_font, font_b);
        std::remove(tellora::parked_font);
        for (int i = 0; i < done; ++i)
            ASSERT_EQ(pc::rename(tellora::exchange_steps[i].from, tellora::exchange_steps[i].to), 0);
        tellora::finish_font_exchange();
        bool exchanged = done > 0;
        EXPECT_EQ(harness::read_file(tellora::used_font), exchanged ? font_b : font_a) << done;
        EXPECT_EQ(harness::read_file(tellora::second_font), exchanged ? font_a : font_b) << done;
        EXPECT_FALSE(fs::exists(tellora::parked_font)) << done;
        // And the exchange goes on working from there.
        EXPECT_TRUE(tellora::exchange_font_files()) << done;
        EXPECT_EQ(harness::read_file(tellora::used_font), exchanged ? font_a : font_b) << done;
    }
}

TEST(FontExchange, StartUpSettlesOddArrangementsWithoutLosingAFont)
{
    // Files present before the start (A and B: the two fonts; T the parking
    // name) and what the start leaves.
    struct row {
        const char* used;
        const char* second;
        const char* parked;
        const char* used_after;
        const char* second_after;
        const char* parked_after;
        bool exchange_runs;
    } rows[] = {
        {"A", "B", "", "A", "B", "", true},    // settled
        {"", "B", "A", "B", "A", "", true},    // cut off after the first rename
        {"A", "", "B", "A", "B", "", true},    // cut off after the second
        {"", "B", "", "B", "", "", false},     // the second font alone
        {"", "", "A", "A", "", "", false},     // the parked font alone
        {"A", "", "", "A", "", "", false},     // no second font: nothing to exchange
        {"A", "B", "X", "A", "B", "X", false}, // a file that is not ours holds the parking name
    };
    harness::local_machine();
    auto content = [](const char* tag) {
        return std::string(tag) == "A" ? font_a : std::string(tag) == "B" ? font_b : std::string("other");
    };
    auto place = [&](const char* name, const char* tag) {
        std::remove(name);
        if (*tag) harness::write_file(name, content(tag));
    };
    auto check = [&](const char* name, const char* tag, int n) {
        if (*tag)
            EXPECT_EQ(harness::read_file(name), content(tag)) << n << " " << name;
        else
            EXPECT_FALSE(fs::exists(name)) << n << " " << name;
    };
    int n = 0;
    for (const row& w : rows) {
        place(tellora::used_font, w.used);
        place(tellora::second_font, w.second);
        place(tellora::parked_font, w.parked);
        tellora::finish_font_exchange();
        check(tellora::used_font, w.used_after, n);
        check(tellora::second_font, w.second_after, n);
        check(tellora::parked_font, w.parked_after, n);
        EXPECT_EQ(tellora::exchange_font_files(), w.exchange_runs) << n;
        if (!w.exchange_runs) {
            check(tellora::used_font, w.used_after, n);
            check(tellora::second_font, w.second_after, n);
            check(tellora::parked_font, w.parked_after, n);
        }
        ++n;
    }
}

TEST(FontExchange, TheProgramFinishesAnExchangeCutOffBeforeItStarts)
{
    // The state after the first rename, left by a program that was stopped.
    harness::options o;
    o.remove = {"usedfont.dat"};
    o.files = {{"tempfile.dat", font_a}};
    harness::run r("tellora", {"nointro"}, o);
    ASSERT_TRUE(r.sync());
    std::vector<std::string> e = r.events();
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[0], "rename scndfont.dat usedfont.dat");
    EXPECT_EQ(e[1], "rename tempfile.dat scndfont.dat");
    EXPECT_EQ(data_file(r, "usedfont.dat"), font_b);
    EXPECT_EQ(data_file(r, "scndfont.dat"), font_a);
    EXPECT_TRUE(main_menu_shown(r));
}

} // namespace

namespace {

// The bottom row of the screen, where the console writes.
int console_row_ink(const harness::run& r)
{
    int ink = 0;
    for (int y = 336; y < 350; ++y)
        for (int x = 0; x < 640; ++x) ink += r.pixel(0, x, y) == 7 ? 1 : 0;
    return ink;
}

TEST(FontExchange, ABrokenSecondFontIsNeverSwappedIn)
{
    harness::options o;
    o.files = {{"scndfont.dat", std::string(100, 'x')}};
    harness::run r("tellora", {"nointro"}, o);
    ASSERT_TRUE(r.sync());
    int before = console_row_ink(r);
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1000"}));
    EXPECT_EQ(data_file(r, "usedfont.dat"), font_a);
    EXPECT_EQ(data_file(r, "scndfont.dat"), std::string(100, 'x'));
    EXPECT_FALSE(has(events_from(r, mark), "exec tellora.exe f nointro")); // no restart as if it had worked
    EXPECT_GT(console_row_ink(r), before + 50);                            // the reason is on the screen
    // ... in place of the F1 hint, not over its letters: above the console
    // row the hint's strip is plain yellow.
    int hint_left = 0;
    for (int y = 326; y < 336; ++y)
        for (int x = 1; x < 639; ++x) hint_left += r.pixel(0, x, y) != 14 ? 1 : 0;
    EXPECT_EQ(hint_left, 0);
    EXPECT_TRUE(main_menu_shown(r));
    ASSERT_TRUE(r.step({"key Esc", "key Down", "key Enter", "wait 1000"}));
    ASSERT_TRUE(r.exit_code().has_value());
    bool said = false;
    for (const std::string& e : r.events())
        said |= e.find("Fonts not exchanged: scndfont.dat is 100 bytes") != std::string::npos;
    EXPECT_TRUE(said);
}

bool whole(const std::string& name, std::string* why) { return tellora::whole_big_font(name, why); }

// Both fonts, one under each name, and nothing parked.
::testing::AssertionResult fonts_intact()
{
    std::string u = harness::read_file(tellora::used_font), s = harness::read_file(tellora::second_font);
    bool ok = ((u == font_a && s == font_b) || (u == font_b && s == font_a)) && !fs::exists(tellora::parked_font);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "used " << u.size() << " bytes, second " << s.size() << " bytes, parked "
                                         << fs::exists(tellora::parked_font);
}

TEST(FontExchange, TheWholeFontCheckKnowsAFont)
{
    harness::local_machine();
    std::string why;
    EXPECT_TRUE(whole(tellora::used_font, &why)) << why;
    std::string cut = font_a.substr(0, font_a.size() - 2);
    harness::write_file("cut.dat", cut);
    EXPECT_FALSE(whole("cut.dat", &why));
    EXPECT_NE(why.find("35668 bytes"), std::string::npos) << why;
    std::string bent = font_a;
    bent[87 * 2 * 10] = 5; // the width of image 10
    harness::write_file("bent.dat", bent);
    EXPECT_FALSE(whole("bent.dat", &why));
    EXPECT_NE(why.find("broken image"), std::string::npos) << why;
}

// Two runs sharing the data directory exchange at the same time: every
// exchange is whole, and with the atomic swap a reader finds the used font
// throughout (the three renames can only be kept from each other).
TEST(FontExchange, TwoRunsExchangingAtOnceLoseNothing)
{
    harness::local_machine();
    for (bool atomic : {true, false}) {
        harness::write_file(tellora::used_font, font_a);
        harness::write_file(tellora::second_font, font_b);
        std::remove(tellora::parked_font);
        pid_t kids[2];
        for (pid_t& k : kids) {
            k = ::fork();
            ASSERT_GE(k, 0);
            if (k == 0) {
                if (!atomic) ::setenv("TELLORA_FAULT_NO_EXCHANGE", "1", 1);
                int bad = 0;
                for (int i = 0; i < 100; ++i) {
                    std::string why;
                    if (!tellora::exchange_font_files(&why)) ++bad;
                    std::FILE* f = std::fopen(tellora::used_font, "rb"); // a reader between exchanges
                    if (!f && atomic) ++bad;
                    if (f) std::fclose(f);
                }
                ::_exit(bad);
            }
        }
        for (pid_t k : kids) {
            int st = 0;
            ::waitpid(k, &st, 0);
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0)
                << "atomic " << atomic << " failures " << WEXITSTATUS(st);
        }
        EXPECT_TRUE(fonts_intact()) << "atomic " << atomic;
    }
}

// Programs started while other runs exchange the fonts the three-rename way
// (slowed, so that the first font is missing for a while in every exchange):
// each start waits for the exchange under way and finds a whole font, and no
// start takes the second font, alone between two renames, for the used one,
// nor seeds a shipped font in the place of one missing for the moment.
TEST(FontExchange, StartsDuringThreeRenameExchangesFindTheFont)
{
    harness::local_machine();
    const std::string scratch = fs::current_path().string();
    for (bool user_copy : {false, true}) {
        SCOPED_TRACE(user_copy ? "the user's copy, seeded" : "TELLORA_DATA");
        // The user's copy is $XDG_DATA_HOME/tellora.
        std::string dir = user_copy ? scratch + "/home/tellora" : scratch;
        if (user_copy) {
            fs::create_directories(dir);
            fs::copy(harness::source_data_dir(), dir);
        }
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        harness::write_file(tellora::used_font, font_a);
        harness::write_file(tellora::second_font, font_b);
        std::remove(tellora::parked_font);
        std::remove("stop");
        harness::write_file("keys.txt", "key Esc\n");
        pid_t kids[2];
        for (pid_t& k : kids) {
            k = ::fork();
            ASSERT_GE(k, 0);
            if (k == 0) {
                ::setenv("TELLORA_FAULT_NO_EXCHANGE", "1", 1);
                ::setenv("TELLORA_FAULT_DELAY_MS", "5", 1);
                int bad = 0;
                for (int i = 0; i < 5000 && !fs::exists("stop"); ++i) {
                    std::string why;
                    if (!tellora::exchange_font_files(&why)) ++bad;
                    ::usleep(1000); // a menu's exchange, not one that holds the lock for good
                }
                ::_exit(std::min(bad, 100));
            }
        }
        const std::string where =
            user_copy ? "env -u TELLORA_DATA XDG_DATA_HOME=" + scratch + "/home" : "env TELLORA_DATA=" + dir;
        int failed = 0;
        std::string errors;
        for (int i = 0; i < 24; ++i) {
            const char* program = i % 2 ? "lessonedit" : "tellora nointro";
            std::string cmd = "cd " + dir + " && " + where +
                              " TELLORA_DISPLAY=headless TELLORA_CLOCK=virtual TELLORA_KEYS=keys.txt timeout 60 " +
                              harness::bin_dir() + "/" + program + " 2> err";
            int st = std::system(cmd.c_str());
            if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
                ++failed;
                errors += harness::read_file("err");
            }
        }
        harness::write_file("stop", "");
        for (pid_t k : kids) {
            int st = 0;
            ::waitpid(k, &st, 0);
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "failed exchanges " << WEXITSTATUS(st);
        }
        EXPECT_EQ(failed, 0) << errors;
        EXPECT_TRUE(fonts_intact());
    }
}

// A read-only data directory: the exchange fails, says why, and changes
// nothing, on both ways of exchanging.
TEST(FontExchange, AFailedRenameChangesNothingAndSaysWhy)
{
    harness::local_machine();
    for (bool atomic : {true, false}) {
        harness::write_file(tellora::used_font, font_a);
        harness::write_file(tellora::second_font, font_b);
        std::remove(tellora::parked_font);
        std::vector<int> renames = {SYS_renameat2, SYS_renameat};
#ifdef SYS_rename
        renames.push_back(SYS_rename);
#endif
        int r = harness::with_failing_syscalls(renames, EROFS, [&] {
            if (!atomic) ::setenv("TELLORA_FAULT_NO_EXCHANGE", "1", 1);
            std::string why;
            bool done = tellora::exchange_font_files(&why);
            return !done && why.find("Read-only file system") != std::string::npos ? 0 : 1;
        });
        EXPECT_EQ(r, 0) << "atomic " << atomic;
        EXPECT_EQ(harness::read_file(tellora::used_font), font_a);
        EXPECT_EQ(harness::read_file(tellora::second_font), font_b);
        EXPECT_FALSE(fs::exists(tellora::parked_font));
    }
}

// Kills the exchange at every one of its steps, by the fault points inside
// it and by signals from outside while each step is slowed down: after each
// kill the next start settles the files, both fonts are whole, and the
// exchange works again.
TEST(FontExchange, KilledAtAnyMomentNoFontIsLost)
{
    harness::local_machine();
    harness::write_file(tellora::used_font, font_a);
    harness::write_file(tellora::second_font, font_b);
    std::remove(tellora::parked_font);
    int kills = 0, torn = 0;
    for (int trial = 0; trial < 160; ++trial) {
        bool atomic = trial % 2 == 0;
        bool from_outside = trial >= 80;
        int points = atomic ? 2 : 6; // renames and directory flushes
        pid_t k = ::fork();
        ASSERT_GE(k, 0);
        if (k == 0) {
            if (!atomic) ::setenv("TELLORA_FAULT_NO_EXCHANGE", "1", 1);
            if (from_outside)
                ::setenv("TELLORA_FAULT_DELAY_MS", "1", 1);
            else
                ::setenv("TELLORA_FAULT_AT", std::to_string(1 + (trial / 2) % points).c_str(), 1);
            std::string why;
            tellora::exchange_font_files(&why);
            ::_exit(0);
        }
        if (from_outside) {
            ::usleep(static_cast<useconds_t>(300 + (trial * 379) % (points * 1000 - 500)));
            ::kill(k, SIGKILL);
        }
        int st = 0;
        ::waitpid(k, &st, 0);
        if (WIFSIGNALED(st)) ++kills;
        if (fs::exists(tellora::parked_font)) ++torn;
        pc::settle_font_files(); // what the next program's start does
        ASSERT_TRUE(fonts_intact()) << "trial " << trial;
    }
    EXPECT_GE(kills, 100);
    EXPECT_GT(torn, 5); // some kills did land between the renames
    std::string before = harness::read_file(tellora::used_font);
    EXPECT_TRUE(tellora::exchange_font_files());
    EXPECT_NE(harness::read_file(tellora::used_font), before);
}

} // namespace
