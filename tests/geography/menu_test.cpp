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

TEST(Banner, AShortFileIsDrawnAsFarAsItGoes)
{
    // The picture's first 10 rows and nothing of the strip.
    std::string file = banner_file().substr(0, 4 + 10 * 124);
    harness::options o;
    o.files["map.dat"] = file;
    harness::run r("landex", {}, o);
    ASSERT_TRUE(r.sync());
    for (int p : {0, 100, 247}) {
        EXPECT_EQ(r.pixel(0, 200 + p, 14 + 9), band_colour(p, 9));
        EXPECT_EQ(r.pixel(0, 200 + p, 14 + 10), 0);
    }
    EXPECT_EQ(r.pixel(0, 450, 20), 0);
    ASSERT_TRUE(r.step({"wait 100"}));
    EXPECT_FALSE(r.finished());
}

TEST(Menu, ArrowsWrapOtherKeysRing)
{
    harness::run r("landex", {}, landex_options());
    ASSERT_TRUE(r.sync());
    EXPECT_TRUE(main_entry_inverted(r, 0));
    ASSERT_TRUE(r.step({"key Up"}));
    EXPECT_TRUE(main_entry_inverted(r, 3));
    EXPECT_FALSE(main_entry_inverted(r, 0));
    ASSERT_TRUE(r.step({"key Down"}));
    EXPECT_TRUE(main_entry_inverted(r, 0));
    EXPECT_FALSE(main_entry_inverted(r, 3));
    ASSERT_TRUE(r.step({"key z"}));
    EXPECT_EQ(count(r.events(), "bell"), 1);
    for (int row = 1; row <= 3; ++row) EXPECT_FALSE(main_entry_inverted(r, row));
    EXPECT_TRUE(main_entry_inverted(r, 0));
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

TEST(Menu, F1WhileTheBannerScrollsShowsTheHelpText)
{
    // The help box as it should look: page 0 on the yellow box.
    local_screen();
    pc::setfillstyle(pc::SOLID_FILL, 14);
    pc::bar(102, 89, 550, 180);
    const toolkit::help_page& page = toolkit::help_page_of(0);
    for (int i = 0; i < 4; ++i) toolkit::draw_text(page.lines[i], 530, 91 + 22 * i, 0, 1);
    pc::setcolor(4);
    pc::outtextxy(page.enter_x, page.enter_y, "Enter");
    pc::outtextxy(page.esc_x, page.esc_y, "Esc");
    std::vector<std::uint8_t> expected = local_pixels(103, 90, 549, 179);

    // With the font kept in the stash, and without a stash (read again).
    for (long farheap : {-1L, 1000L}) {
        harness::options o = landex_options();
        o.farheap = farheap;
        harness::run r("landex", {}, o);
        ASSERT_TRUE(r.step({"wait 500", "key F1", "wait 1000"}));
        EXPECT_EQ(pixels(r, 0, 103, 90, 549, 179), expected) << "far heap " << farheap;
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
