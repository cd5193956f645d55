#include "display/text_font.h"

#if __has_include("platform/latin_fonts.h")
#include "platform/latin_fonts.h"
#define TELLORA_HAVE_LATIN_FONTS 1
#endif

namespace display {

#ifdef TELLORA_HAVE_LATIN_FONTS

const std::uint8_t* text_glyph(std::uint32_t codepoint) { return pc::latin_glyph_8x16(codepoint); }

#else

// Until the platform's console font is built in: a blank for the space and
// a hollow box for every other character.
const std::uint8_t* text_glyph(std::uint32_t codepoint)
{
    static constexpr std::uint8_t blank[16] = {};
    static constexpr std::uint8_t box[16] = {0, 0, 0, 0x7E, 0x42, 0x42, 0x42, 0x42,
                                             0x42, 0x42, 0x42, 0x7E, 0, 0, 0, 0};
    return codepoint == ' ' || codepoint == 0 ? blank : box;
}

#endif

} // namespace display
