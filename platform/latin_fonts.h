// The Latin fonts of the PC: the 8x8, 8x14 and 8x16 character sets and the
// stroked sans-serif font. The glyph data are generated from Debian's
// console fonts and the Hershey fonts (tools/latin_fonts).
#pragma once

#include <cstdint>

namespace pc {

// Glyph rows (most significant bit leftmost) for a Unicode code point; an
// unknown code point gives the font's replacement glyph.
const std::uint8_t* latin_glyph_8x8(std::uint32_t codepoint);
const std::uint8_t* latin_glyph_8x14(std::uint32_t codepoint);
const std::uint8_t* latin_glyph_8x16(std::uint32_t codepoint);

// The code point of a byte of the PC's character set (code page 437).
std::uint32_t cp437_to_unicode(unsigned char c);

// A glyph of the stroked font: its horizontal extent and its points, a run
// of points (sans_point) where a point whose x is stroke_pen_up lifts the pen.
struct stroke_glyph {
    std::int8_t left;
    std::int8_t right;
    std::uint16_t first;
    std::uint16_t count;
};
constexpr std::int8_t stroke_pen_up = -128;
constexpr int sans_top = -16;   // the top of the character cell
constexpr int sans_height = 32; // the height of the cell at the font's own size

// Point i of the stroked font's point list: {x, y}.
const std::int8_t* sans_point(int i);
// The glyph of a printable ASCII character, or nullptr.
const stroke_glyph* sans_glyph(unsigned char c);

} // namespace pc
