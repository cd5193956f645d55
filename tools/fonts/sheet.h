// Review sheets of glyph fonts: every form, and real text drawn exactly as
// the suite draws it (right to left, one 13-pixel step a character, forms
// chosen by toolkit::glyph_form, the connector for 'J', nothing for a space,
// exclusive-or on colour indices).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

// A picture of colour indices.
struct canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> px;
    canvas(int w, int h, std::uint8_t colour) : width(w), height(h), px(static_cast<std::size_t>(w) * h, colour) {}
};

// The kinds of font file, told apart by their size in words.
enum class font_kind { big, small, digits, unknown };
font_kind kind_of(const std::vector<std::uint16_t>& words);

// Puts the image at word `at` of the font with putimage's exclusive-or.
void put_image_xor(canvas& c, const std::vector<std::uint16_t>& font, std::size_t at, std::size_t slot_words, int x,
                   int y);

// draw_text of a layout text with a big or small font, exclusive-or.
void draw_layout_text(canvas& c, const std::vector<std::uint16_t>& font, const std::string& text, int x, int y);

// draw_digits of a digit string with the digit font, exclusive-or.
void draw_digit_text(canvas& c, const std::vector<std::uint16_t>& font, const std::string& text, int x, int y);

// The whole review sheet of a font file; `texts` are the layout texts (or
// digit strings for the digit font) to show.
canvas make_sheet(const std::vector<std::uint16_t>& font, const std::vector<std::string>& texts);

} // namespace fonts
