// The font files of the installation: their size and slot layout, the join
// rule of the big fonts, and that the tools make them again byte for byte.
#include "platform/image.h"
#include "tests/harness/inputs.h"
#include "toolkit/letters.h"
#include "tools/fonts/font_file.h"
#include "tools/fonts/forms.h"
#include "tools/fonts/recipes.h"
#include "tools/fonts/touchups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::uint16_t> data_file(const std::string& name)
{
    std::vector<std::uint16_t> words;
    EXPECT_TRUE(fonts::read_words(TELLORA_DATA_DIR "/" + name, words)) << name;
    return words;
}

// Width and height of the image in a slot, from its header.
void image_header(const std::vector<std::uint16_t>& words, std::size_t at, int& w, int& h)
{
    w = words[at] + 1;
    h = words[at + 1] + 1;
}

struct layout_case {
    const char* file;
    std::size_t words, slot_words, images;
    int width, max_height;
};

constexpr layout_case layouts[] = {
    // 204 letter forms, the connector, the four forms of alef maksura.
    {"usedfont.dat", 18183, 87, 209, 13, 21},
    {"scndfont.dat", 18183, 87, 209, 13, 21},
    {"lets.bin", 5016, 24, 209, 8, 10},
    {"smallfon.dat", 390, 39, 10, 7, 18},
};

TEST(FontFiles, SizesAndSlots)
{
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.file);
        auto words = data_file(l.file);
        ASSERT_EQ(words.size(), l.words);
        ASSERT_LE(l.images * l.slot_words, l.words);
        for (std::size_t i = 0; i < l.images; ++i) {
            std::size_t at = i * l.slot_words;
            int w = 0, h = 0;
            image_header(words, at, w, h);
            EXPECT_EQ(w, l.width) << "image " << i;
            EXPECT_LE(h, l.max_height) << "image " << i;
            // What imagesize reports must fit the slot, and the rest of the
            // slot is zero.
            std::size_t bytes = pc::image_bytes(w, h);
            EXPECT_LE(bytes, l.slot_words * 2) << "image " << i;
            std::size_t used_words = (pc::image_header_bytes + pc::image_row_bytes(w) * h + 1) / 2;
            for (std::size_t j = used_words; j < l.slot_words; ++j) EXPECT_EQ(words[at + j], 0) << "image " << i;
            // Ink is colour 15 on colour 0, nothing else, and no image is empty
            // (the connector and the letter forms all draw something).
            fonts::cell c = fonts::load_image(words, at, l.slot_words);
            std::vector<std::uint8_t> b;
            for (std::size_t j = 0; j < l.slot_words; ++j) {
                b.push_back(static_cast<std::uint8_t>(words[at + j] & 0xFF));
                b.push_back(static_cast<std::uint8_t>(words[at + j] >> 8));
            }
            int dw = 0, dh = 0;
            for (std::uint8_t p : pc::decode_image(b.data(), b.size(), dw, dh)) EXPECT_TRUE(p == 0 || p == 15);
            int ink = 0;
            for (auto p : c.ink) ink += p;
            EXPECT_GT(ink, 0) << "image " << i;
        }
    }
}

// The rows the connector covers: it must span the full width on them and
// draw nothing else.
std::vector<int> connector_rows(const fonts::cell& con)
{
    std::vector<int> rows;
    for (int y = 0; y < con.height; ++y) {
        int n = 0;
        for (int x = 0; x < con.width; ++x) n += con.at(x, y);
        EXPECT_TRUE(n == 0 || n == con.width) << "connector row " << y << " is partly drawn";
        if (n == con.width) rows.push_back(y);
    }
    return rows;
}

TEST(FontFiles, JoinsMeetAtTheCellEdgesOnTheConnectorRows)
{
    for (const char* file : {"usedfont.dat", "scndfont.dat"}) {
        SCOPED_TRACE(file);
        auto words = data_file(file);
        ASSERT_EQ(words.size(), 18183u);
        std::vector<int> rows = connector_rows(fonts::load_image(words, 17748, 87));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size())) << "connector rows not together";
        int joining_edges = 0;
        for (int k = 0; k < toolkit::letter_count; ++k) {
            for (int form = 0; form < 4 && toolkit::has_images(k); ++form) {
                fonts::cell c =
                    fonts::load_image(words, static_cast<std::size_t>(toolkit::glyph_slot(k, form)) * 87, 87);
                char key = toolkit::letter_table[static_cast<std::size_t>(k)];
                bool right = fonts::joins_right(k, form), left = fonts::joins_left(k, form);
                for (int y : rows) {
                    EXPECT_TRUE(!right || c.at(c.width - 1, y)) << key << " form " << form << " right edge row " << y;
                    EXPECT_TRUE(!left || c.at(0, y)) << key << " form " << form << " left edge row " << y;
                }
                // A side that does not join keeps its first column blank, so
                // that letters that do not join never touch.
                for (int y = 0; y < c.height; ++y)
                    EXPECT_TRUE(left || !c.at(0, y)) << key << " form " << form << " touches its left neighbour";
                joining_edges += right + left;
            }
        }
        // Every letter (all but the ten digits, '>' and ':', alef maksura
        // included) joins the one before it in its medial and final forms,
        // the 23 letters of the connecting set also the one after in their
        // initial and medial forms.
        EXPECT_EQ(joining_edges, 2 * (toolkit::glyph_letters + 1 - 12) + 2 * 23);
    }
}

TEST(FontFiles, SmallFontJoinsShareARow)
{
    auto words = data_file("lets.bin");
    ASSERT_EQ(words.size(), 5016u);
    // Initial beh's left edge gives the small font's join rows.
    fonts::cell beh = fonts::load_image(words, 1 * 4 * 24 + toolkit::form_initial * 24, 24);
    std::vector<int> rows;
    for (int y = 0; y < beh.height; ++y)
        if (beh.at(0, y)) rows.push_back(y);
    ASSERT_FALSE(rows.empty());
    for (int k = 0; k < toolkit::letter_count; ++k)
        for (int form = 0; form < 4 && toolkit::has_images(k); ++form) {
            fonts::cell c = fonts::load_image(words, static_cast<std::size_t>(toolkit::glyph_slot(k, form)) * 24, 24);
            for (int y : rows) {
                EXPECT_TRUE(!fonts::joins_right(k, form) || c.at(c.width - 1, y)) << k << " form " << form;
                EXPECT_TRUE(!fonts::joins_left(k, form) || c.at(0, y)) << k << " form " << form;
            }
        }
}

TEST(FontFiles, ToolsMakeThemAgainByteForByte)
{
    if (std::string differ = harness::inputs_differ("tools/fonts/inputs.sha256"); !differ.empty()) FAIL() << differ;
    for (const fonts::font_recipe& r : fonts::font_recipes) {
        SCOPED_TRACE(r.file);
        std::string typeface = std::string(fonts::default_font_dir) + "/" + r.typeface;
        if (!std::filesystem::exists(typeface)) GTEST_SKIP() << typeface << " is not installed";
        std::vector<std::uint16_t> made;
        std::string error;
        ASSERT_TRUE(fonts::build_font(r, fonts::default_font_dir, TELLORA_FONT_TOUCHUPS, made, error)) << error;
        EXPECT_TRUE(made == data_file(r.file)) << r.file << " differs from what the tool makes";
    }
}

// A character the typeface lacks is an error, unless the recipe names a
// fallback typeface; then the form is rendered from that one.
TEST(FontFiles, MissingCharactersComeFromTheFallbackOrFail)
{
    const fonts::font_recipe* second = fonts::find_recipe("scndfont.dat");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->fallback, nullptr);
    if (!std::filesystem::exists(std::string(fonts::default_font_dir) + "/" + second->typeface))
        GTEST_SKIP() << second->typeface << " is not installed";
    fonts::font_recipe alone = *second;
    alone.fallback = nullptr;
    std::vector<std::uint16_t> words;
    std::string error;
    EXPECT_FALSE(fonts::build_font(alone, fonts::default_font_dir, TELLORA_FONT_TOUCHUPS, words, error));
    EXPECT_NE(error.find("has no glyph for :"), std::string::npos) << error;

    std::vector<fonts::built_form> forms;
    ASSERT_TRUE(fonts::build_font(*second, fonts::default_font_dir, TELLORA_FONT_TOUCHUPS, words, error, &forms))
        << error;
    for (const fonts::built_form& f : forms) EXPECT_FALSE(f.report.missing) << f.glyph_index << " form " << f.form;
}

TEST(FontFiles, TouchupFilesAreWellFormed)
{
    for (const fonts::font_recipe& r : fonts::font_recipes) {
        std::vector<fonts::touchup> list;
        std::string error;
        EXPECT_TRUE(fonts::read_touchups(std::string(TELLORA_FONT_TOUCHUPS) + "/" + r.touchups, list, error)) << error;
    }
}

} // namespace
