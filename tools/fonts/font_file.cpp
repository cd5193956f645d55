#include "tools/fonts/font_file.h"

#include "platform/image.h"
#include "tools/common/tool_files.h"

#include <cstdio>

namespace fonts {

bool store_image(std::vector<std::uint16_t>& font, std::size_t slot_word, std::size_t slot_words, const cell& c)
{
    std::vector<std::uint8_t> pixels(c.ink.size());
    for (std::size_t i = 0; i < c.ink.size(); ++i) pixels[i] = c.ink[i] ? ink_colour : 0;
    std::vector<std::uint8_t> image = pc::encode_image(pixels.data(), c.width, c.height);
    // The slot must hold what imagesize reports, spare bytes included.
    if (pc::image_bytes(c.width, c.height) > slot_words * 2 || slot_word + slot_words > font.size()) return false;
    for (std::size_t i = 0; i < slot_words; ++i) {
        std::uint16_t lo = 2 * i < image.size() ? image[2 * i] : 0;
        std::uint16_t hi = 2 * i + 1 < image.size() ? image[2 * i + 1] : 0;
        font[slot_word + i] = static_cast<std::uint16_t>(lo | (hi << 8));
    }
    return true;
}

cell load_image(const std::vector<std::uint16_t>& font, std::size_t slot_word, std::size_t slot_words)
{
    std::vector<std::uint8_t> bytes(slot_words * 2);
    for (std::size_t i = 0; i < slot_words && slot_word + i < font.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(font[slot_word + i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(font[slot_word + i] >> 8);
    }
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = pc::decode_image(bytes.data(), bytes.size(), w, h);
    cell c{w, h, std::vector<std::uint8_t>(pixels.size(), 0)};
    for (std::size_t i = 0; i < pixels.size(); ++i) c.ink[i] = pixels[i] != 0;
    return c;
}

bool write_words(const std::string& path, const std::vector<std::uint16_t>& words)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return tool::write_whole(path, bytes);
}

bool read_words(const std::string& path, std::vector<std::uint16_t>& words)
{
    words.clear();
    std::vector<std::uint8_t> b;
    if (!tool::read_whole(path, b)) return false;
    for (std::size_t i = 0; i + 1 < b.size(); i += 2)
        words.push_back(static_cast<std::uint16_t>(b[i] | (b[i + 1] << 8)));
    return true;
}

} // namespace fonts
