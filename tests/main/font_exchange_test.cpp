// The exchange of the two big fonts: done twice it restores the first
// arrangement; cut off after any of its renames, the next start finishes
// it, so that no font is ever lost.
#include <gtest/gtest.h>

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

TEST(FontExchange, TheTwoFontsDifferSoTheTestsSeeTheExchange)
{
    ASSERT_FALSE(font_a.empty());
    ASSERT_EQ(font_a.size(), font_b.size());
    ASSERT_NE(font_a, font_b);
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
    if (const char* d = std::getenv("TELLORA_TEST_SHOTS")) r.save_png(0, std::string(d) + "/main-second-font.png");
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
    auto content = [](const char* tag) { return std::string(tag) == "A" ? font_a : std::string(tag) == "B" ? font_b : std::string("other"); };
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
