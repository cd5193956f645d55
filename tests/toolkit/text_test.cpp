// Layout text: glyph forms, the 13-pixel step, numbers, exclusive-or and the
// font reloads, checked against the images of the font file itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "platform/image.h"
#include "tests/harness/harness.h"
#include "tests/harness/suite.h"
#include "toolkit/letters.h"
#include "toolkit/text.h"

using namespace toolkit;

namespace {

class Text : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::local_screen();
        big_font_loaded = small_font_loaded = 0;
    }

    // The image of a glyph slot of the font in the glyph buffer.
    static std::vector<std::uint8_t> glyph(int k, int form, int& w, int& h)
    {
        std::size_t word = k == connector_index ? connector_word
                                                : static_cast<std::size_t>(k) * 4 * glyph_stride + form * glyph_stride;
        return pc::decode_image(glyph_buffer + word, (glyph_buffer_words - word) * 2, w, h);
    }

    // True when the screen at (x, y) shows exactly that glyph (on black).
    static bool shows(int x, int y, char c, int form)
    {
        int w, h;
        std::vector<std::uint8_t> img = glyph(c == 'J' ? connector_index : glyph_index(c), form, w, h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (pc::getpixel(x + i, y + j) != img[static_cast<std::size_t>(j) * w + i]) return false;
        return true;
    }

    static bool blank(int x1, int y1, int x2, int y2)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (pc::getpixel(x, y)) return false;
        return true;
    }
};

TEST_F(Text, FormsFollowTheNeighbours)
{
    struct row {
        const char* text;
        int x;
        char c;
        int form;
    } rows[] = {
        // a, b, space, c from x = 400: a initial, b final, nothing, c isolated
        {"fj h", 400, 'f', form_initial},
        {"fj h", 387, 'j', form_final},
        {"fj h", 361, 'h', form_isolated},
        // h does not join forward: h takes its initial form, b its isolated one
        {"hb", 400, 'h', form_initial},
        {"hb", 387, 'b', form_isolated},
        // a single character is isolated; three joined letters: initial, medial, final
        {"g", 400, 'g', form_isolated},
        {"sgl", 400, 's', form_initial},
        {"sgl", 387, 'g', form_medial},
        {"sgl", 374, 'l', form_final},
        // the connector joins both sides
        {"fJj", 400, 'f', form_initial},
        {"fJj", 387, 'J', 0},
        {"fJj", 374, 'j', form_final},
        // after a character that does not connect, the next starts a word
        {"vfj", 387, 'f', form_initial},
        {"1f", 387, 'f', form_isolated},
    };
    for (const row& r : rows) {
        pc::cleardevice();
        draw_text(r.text, 400, 50, 0, pc::XOR_PUT);
        EXPECT_TRUE(shows(r.x, 50, r.c, r.form)) << r.text << " at " << r.x;
    }
    pc::cleardevice();
    draw_text("fj h", 400, 50, 0, pc::XOR_PUT);
    EXPECT_TRUE(blank(374, 50, 386, 72)) << "the space draws nothing";
}

TEST_F(Text, EmptyStringsAndUnknownCharactersDrawNothingButStepOn)
{
    draw_text("", 400, 50, 0, pc::XOR_PUT);
    EXPECT_TRUE(blank(0, 0, 639, 349));
    draw_text("hQh", 400, 50, 0, pc::XOR_PUT);
    EXPECT_TRUE(shows(374, 50, 'h', form_isolated));
    EXPECT_TRUE(blank(387, 50, 399, 72));
}

TEST_F(Text, ExclusiveOrDrawingTwiceErases)
{
    pc::setfillstyle(pc::SOLID_FILL, 14);
    pc::bar(300, 40, 420, 80);
    draw_text("[yvhtdm hguhgl", 410, 50, 0, pc::XOR_PUT);
    int changed = 0;
    for (int y = 40; y <= 80; ++y)
        for (int x = 300; x <= 420; ++x) changed += pc::getpixel(x, y) != 14u;
    EXPECT_GT(changed, 100);
    draw_text("[yvhtdm hguhgl", 410, 50, 0, pc::XOR_PUT);
    for (int y = 40; y <= 80; ++y)
        for (int x = 300; x <= 420; ++x) ASSERT_EQ(pc::getpixel(x, y), 14u);
    EXPECT_EQ(pc::getcolor(), 15); // draw_text leaves colour 15 set
}

TEST_F(Text, NumbersReadLeftToRight)
{
    char number[] = "12.5";
    draw_number(number, 400, 50, pc::XOR_PUT);
    EXPECT_STREQ(number, "12>5");
    // Drawn as "5>21" from x leftwards; digits join nothing.
    EXPECT_TRUE(shows(400, 50, '5', form_initial));
    EXPECT_TRUE(shows(387, 50, '>', form_initial));
    EXPECT_TRUE(shows(374, 50, '2', form_initial));
    EXPECT_TRUE(shows(361, 50, '1', form_isolated));
}

TEST_F(Text, AlternatingFontsReloadTheFiles)
{
    draw_text("h", 100, 10, 0, pc::XOR_PUT);
    EXPECT_EQ(big_font_loaded, 1);
    EXPECT_EQ(glyph_stride, big_stride);
    draw_text("h", 100, 40, 1, pc::XOR_PUT);
    EXPECT_EQ(big_font_loaded, 0);
    EXPECT_EQ(small_font_loaded, 1);
    EXPECT_EQ(glyph_stride, small_stride);
    EXPECT_TRUE(shows(100, 40, 'h', form_isolated));
    draw_text("h", 100, 70, 0, pc::XOR_PUT);
    EXPECT_EQ(big_font_loaded, 1);
    EXPECT_EQ(small_font_loaded, 0);
}

} // namespace
