// The 8x16 glyphs of the text screen.
#pragma once

#include <cstdint>

namespace display {

// 16 rows of 8 pixels (most significant bit leftmost) for a code point; a
// replacement glyph for code points the font lacks.
const std::uint8_t* text_glyph(std::uint32_t codepoint);

} // namespace display
