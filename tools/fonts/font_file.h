// Glyph font files: images in the getimage layout, each in a fixed slot.
#pragma once

#include "tools/fonts/forms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

// Ink is drawn in colour 15 on colour 0, so that exclusive-or text inverts
// what lies under it and a second drawing erases it.
inline constexpr std::uint8_t ink_colour = 15;

// Encodes a cell as an image (pc::encode_image) and stores it at word
// `slot_word` of a font, checking that it fits `slot_words`. Returns false
// when it does not fit.
bool store_image(std::vector<std::uint16_t>& font, std::size_t slot_word, std::size_t slot_words, const cell& c);

// Decodes the image at word `slot_word` into a cell (ink where the colour is
// not 0). The image's own header gives its size.
cell load_image(const std::vector<std::uint16_t>& font, std::size_t slot_word, std::size_t slot_words);

// 16-bit little-endian words to and from a file.
bool write_words(const std::string& path, const std::vector<std::uint16_t>& words);
bool read_words(const std::string& path, std::vector<std::uint16_t>& words);

} // namespace fonts
