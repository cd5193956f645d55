// Layout text: glyph forms, the 13-pixel step, numbers, exclusive-or and the
// font reloads, checked against the images of the font file itself.
#include <gtest/gtest.h>

#include <algorithm>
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
        std::size_t word = static_cast<std::size_t>(glyph_slot(k, form)) * glyph_stride;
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

TEST_F(Text, AFullStopStandsAsCloseToALoneAlefAsToOtherLetters)
{
    // The gap from the stop's dot to the letter before it, right of it on the
    // screen: after a lone alef (جدا.، أ.، إ.) within the gaps after dal
    // (جيد.), reh (ر.) and a joined alef (لها.).
    auto gap = [](const char* text) {
        pc::cleardevice();
        draw_text(text, 300, 100, big_font, pc::COPY_PUT);
        int len = static_cast<int>(std::strlen(text));
        int stop_cell = 300 - 13 * (len - 1);
        int dot = -1, letter = -1;
        for (int x = stop_cell; x < stop_cell + 26 && letter < 0; ++x)
            for (int y = 100; y < 121; ++y)
                if (pc::getpixel(x, y)) {
                    if (dot < 0 || x - dot <= 2)
                        dot = x;
                    else
                        letter = x;
                    break;
                }
        return letter - dot;
    };
    int least = 640, most = 0;
    for (const char* text : {"[d]>", "v>", "gih>"}) {
        least = std::min(least, gap(text));
        most = std::max(most, gap(text));
    }
    ASSERT_GT(least, 1);
    for (const char* text : {"[]h>", "H>", "Y>"}) {
        EXPECT_GE(gap(text), least) << text;
        EXPECT_LE(gap(text), most) << text;
    }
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

// A font file of the right size holds a whole image in every slot (each
// big-font image 13 x 21 pixels); anything else is damage, which ends the
// program with the file's name as a missing font does, never noise.
TEST_F(Text, DamagedFontFilesAreRefused)
{
    struct row {
        const char* file;
        int font;
        std::size_t word; // a word to change, or none
        std::uint16_t value;
        std::size_t size; // the size to cut or pad to, or the file's own
        const char* says;
    };
    constexpr std::size_t none = ~std::size_t{0};
    const row rows[] = {
        {"usedfont.dat", 0, none, 0, none, nullptr},
        {"usedfont.dat", 0, none, 0, 35668, "is 35668 bytes"},
        {"usedfont.dat", 0, none, 0, 35671, "is 35671 bytes"},
        {"usedfont.dat", 0, 87 * 50, 0x00ff, none, "broken image at word 4350"},
        {"usedfont.dat", 0, 17748 + 1, 19, none, "broken image at word 17748"},      // the connector
        {"usedfont.dat", 0, none, 0, 35670, "is 35670 bytes, not the 36366"},        // a font without alef maksura
        {"usedfont.dat", 0, 17835 + 87 * 3, 19, none, "broken image at word 18096"}, // final alef maksura
        {"lets.bin", 1, none, 0, none, nullptr},
        {"lets.bin", 1, 24 * 7 + 1, 40, none, "broken image at word 168"},
        {"lets.bin", 1, none, 0, 9790, "is 9790 bytes"},
        {"smallfon.dat", 2, none, 0, none, nullptr},
        {"smallfon.dat", 2, 39 * 9, 200, none, "broken image at word 351"},
        {"smallfon.dat", 2, none, 0, 0, "is 0 bytes"},
    };
    for (const row& w : rows) {
        std::string f = harness::read_file(harness::source_data_dir() + "/" + w.file);
        if (w.word != none) {
            f[2 * w.word] = static_cast<char>(w.value & 0xff);
            f[2 * w.word + 1] = static_cast<char>(w.value >> 8);
        }
        if (w.size != none) f.resize(w.size, '\0');
        std::string why = font_problem(w.font, reinterpret_cast<const std::uint8_t*>(f.data()), f.size());
        if (!w.says) {
            EXPECT_EQ(why, "") << w.file;
            continue;
        }
        EXPECT_NE(why.find(w.says), std::string::npos) << w.file << ": " << why;
        harness::write_file(w.file, f);
        EXPECT_EXIT(w.font == 0   ? load_big_font()
                    : w.font == 1 ? load_small_font()
                                  : load_digit_font(),
                    ::testing::ExitedWithCode(2), std::string("tellora: ") + w.file + " (is|has)");
        harness::write_file(w.file, harness::read_file(harness::source_data_dir() + "/" + w.file));
    }
}

} // namespace
