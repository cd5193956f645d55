// Reading touch-up files and drawing text the way the review sheets do.
#include "toolkit/letters.h"
#include "tools/fonts/font_file.h"
#include "tools/fonts/sheet.h"
#include "tools/fonts/touchups.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

// One file of this process, written again for each text and removed at its end.
struct TempFile {
    std::string path = ::testing::TempDir() + "touchups-" + std::to_string(::getpid()) + ".txt";
    ~TempFile() { std::remove(path.c_str()); }
};

std::string write_temp(const std::string& text)
{
    static const TempFile file;
    const std::string& path = file.path;
    std::ofstream(path) << text;
    return path;
}

TEST(Touchups, ReadAndApply)
{
    std::vector<fonts::touchup> list;
    std::string error;
    ASSERT_TRUE(
        fonts::read_touchups(write_temp("# dots\nf ini 3,4 +   # a dot\n, fin 0,0 -\nJ con 12,20 +\n"), list, error))
        << error;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].glyph_index, toolkit::glyph_index('f'));
    EXPECT_EQ(list[1].glyph_index, toolkit::glyph_index(','));
    EXPECT_EQ(list[2].glyph_index, toolkit::connector_index);
    fonts::cell c{13, 21, std::vector<std::uint8_t>(13 * 21, 1)};
    ASSERT_TRUE(fonts::apply_touchups(list, toolkit::glyph_index(','), toolkit::form_final, c, error));
    EXPECT_EQ(c.at(0, 0), 0);
    EXPECT_EQ(c.at(1, 0), 1);
    for (const char* bad : {"f xyz 1,1 +\n", "f ini 1 +\n", "f ini 1,1 *\n", "  ini 1,1 +\n", "J ini 1,1 +\n"}) {
        EXPECT_FALSE(fonts::read_touchups(write_temp(bad), list, error)) << bad;
    }
    ASSERT_TRUE(fonts::read_touchups(write_temp("f ini 13,0 +\n"), list, error));
    EXPECT_FALSE(fonts::apply_touchups(list, toolkit::glyph_index('f'), toolkit::form_initial, c, error));
}

// A big font whose every form image is a 13 x 21 block of ink in the
// column given by its form, so that a drawing shows which form went where.
std::vector<std::uint16_t> marked_font()
{
    std::vector<std::uint16_t> words(toolkit::font_slots * 87, 0);
    for (int slot = 0; slot <= 204; ++slot) {
        fonts::cell c{13, 21, std::vector<std::uint8_t>(13 * 21, 0)};
        c.set(slot == 204 ? 12 : slot % 4, 0, 1);
        EXPECT_TRUE(fonts::store_image(words, static_cast<std::size_t>(slot) * 87, 87, c));
    }
    return words;
}

int form_at(const fonts::canvas& c, int x)
{
    int found = -1;
    for (int dx = 0; dx < 13; ++dx)
        if (c.px[static_cast<std::size_t>(x + dx)] != 0) found = dx;
    return found;
}

TEST(Sheet, DrawsAsTheSuiteDrawsText)
{
    auto font = marked_font();
    fonts::canvas c(640, 30, 0);
    // a, b, space, c from x = 400: initial, final, nothing, isolated.
    fonts::draw_layout_text(c, font, "ab c", 400, 0);
    EXPECT_EQ(form_at(c, 400), toolkit::form_initial);
    EXPECT_EQ(form_at(c, 387), toolkit::form_final);
    EXPECT_EQ(form_at(c, 374), -1);
    EXPECT_EQ(form_at(c, 361), toolkit::form_isolated);
    // 'J' draws the connector; drawing the same text again erases it all.
    fonts::canvas d(640, 30, 0);
    fonts::draw_layout_text(d, font, "fJf", 400, 0);
    EXPECT_EQ(form_at(d, 387), 12);
    fonts::draw_layout_text(d, font, "fJf", 400, 0);
    for (auto p : d.px) EXPECT_EQ(p, 0);
}

} // namespace
