// The module's main menu: banner, entries, help, hand-overs and files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graphics.h"
#include "tests/geography/landex_screens.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"

using namespace landex_test;

namespace {

TEST(Banner, TurnsFivePixelsEvery41MsAndGoesRoundIn51Steps)
{
    harness::options o;
    o.files["map.dat"] = banner_file();
    harness::run r("landex", {}, o);
    ASSERT_TRUE(r.sync());
    EXPECT_EQ(banner_shift(r), 0);
    std::int64_t start = r.now_ms();
    ASSERT_TRUE(r.step({"wait 41"}));
    EXPECT_EQ(banner_shift(r), 5);
    EXPECT_EQ(r.now_ms() - start, 41);
    // 50 more steps: 255 pixels in all, once round the 253-pixel band and 2 more.
    ASSERT_TRUE(r.step({"wait 2050"}));
    EXPECT_EQ(banner_shift(r), 2);
    EXPECT_GE(r.now_ms() - start, 51 * 41);
    EXPECT_LT(r.now_ms() - start, 52 * 41);
    EXPECT_FALSE(r.finished());
}

// A banner file that is not exactly the two pictures is reported as a
// missing one is, never drawn as a noise band.
TEST(Banner, ADamagedFileEndsTheProgramWithItsName)
{
    const std::string whole = banner_file();
    std::string tall = whole;
    tall[2] = 0x40; // the picture's height word
    std::string strip = whole;
    strip[16250] = 9; // the strip's width word
    for (const std::string& file : {whole.substr(0, 4 + 10 * 124), whole + "x", tall, strip}) {
        harness::options o;
        o.files["map.dat"] = file;
        harness::run r("landex", {}, o);
        EXPECT_EQ(r.exit_code(), 2) << file.size();
        EXPECT_NE(r.text_screen().find("opening \"map.dat\" ."), std::string::npos) << file.size();
    }
}

TEST(Menu, EscOnAComparisonsFirstChoiceComesBackToAFreshMenu)
{
    harness::run r("landex", {}, landex_options());
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Enter", "wait 1000"}));
    EXPECT_EQ(inverted_countries(r), std::vector<int>{1});
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_TRUE(main_entry_inverted(r, 0));
    EXPECT_FALSE(main_entry_inverted(r, 2));
    ASSERT_TRUE(r.step({"key Down", "key Down", "key Down", "key Enter", "wait 1000"}));
    EXPECT_EQ(inverted_countries(r), std::vector<int>{1});
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_TRUE(main_entry_inverted(r, 0));
    EXPECT_FALSE(main_entry_inverted(r, 3));
    EXPECT_FALSE(r.finished());
}

// The help box's look is pinned by the reference screens (tests/golden,
// landex.keys); here it is the same whether the font was kept in the stash
// or read again.
TEST(Menu, F1WhileTheBannerScrollsShowsTheHelpText)
{
    std::vector<std::uint8_t> first;
    for (long farheap : {-1L, 1000L}) {
        harness::options o = landex_options();
        o.farheap = farheap;
        harness::run r("landex", {}, o);
        ASSERT_TRUE(r.step({"wait 500", "key F1", "wait 1000"}));
        EXPECT_EQ(r.pixel(0, 110, 95), 14) << "far heap " << farheap; // the yellow box
        std::vector<std::uint8_t> box = pixels(r, 0, 103, 90, 549, 179);
        if (first.empty())
            first = box;
        else
            EXPECT_EQ(box, first) << "far heap " << farheap;
        ASSERT_TRUE(r.step({"key Esc", "wait 1000", "wait 100"}));
        EXPECT_FALSE(r.finished());
        EXPECT_EQ(r.pixel(0, 110, 95), 0); // the box is gone
    }
}

TEST(Menu, TheQuizAndEscHandOverOrNameTheMissingProgram)
{
    struct row {
        std::vector<std::string> keys;
        const char* program;
        const char* exec;
    } rows[] = {
        {{"key Down", "key Enter", "wait 1000"}, "examrun", "exec examrun.ovl f landex.qes landex.ovl"},
        {{"key Esc", "wait 1000"}, "tellora", "exec tellora.exe d nointro"},
    };
    for (const row& w : rows) {
        std::string dos_name = std::string(w.program) + (std::string(w.program) == "tellora" ? ".exe" : ".ovl");
        for (bool present : {true, false}) {
            programs_with bin(present ? std::vector<std::string>{w.program} : std::vector<std::string>{});
            {
                harness::run r("landex", {}, bin.with_programs(landex_options()));
                r.step(w.keys);
                if (present) {
                    EXPECT_EQ(r.exit_code(), 0) << w.program;
                    EXPECT_TRUE(has(r.events(), w.exec)) << w.program;
                } else {
                    EXPECT_EQ(r.exit_code(), 2) << w.program;
                    EXPECT_TRUE(has(r.events(), "exec-failed " + dos_name));
                    EXPECT_NE(r.text_screen().find("An error occurred while opening \"" + dos_name + "\" ."),
                              std::string::npos);
                }
            }
        }
    }
}

TEST(Landex, AMissingDataFileEndsTheProgramWithItsName)
{
    struct row {
        const char* file;
        std::vector<std::string> keys;
    } rows[] = {
        {"map.dat", {}},
        {"mapdataa", {"key Enter", "wait 1000"}},
        {"anthems.dat", {"key Enter", "wait 1000", "key Enter", "wait 1000", "key Up", "key Enter", "wait 1000"}},
    };
    for (const row& w : rows) {
        harness::options o = landex_options();
        o.files.erase(w.file);
        o.remove.push_back(w.file);
        harness::run r("landex", {}, o);
        r.step(w.keys);
        EXPECT_EQ(r.exit_code(), 2) << w.file;
        EXPECT_NE(r.text_screen().find(std::string("opening \"") + w.file + "\" ."), std::string::npos) << w.file;
    }
}

} // namespace
