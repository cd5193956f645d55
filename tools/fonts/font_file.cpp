#include "tools/fonts/font_file.h"

#include "platform/image.h"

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
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (std::uint16_t w : words) {
        unsigned char b[2] = {static_cast<unsigned char>(w & 0xFF), static_cast<unsigned char>(w >> 8)};
        ok = ok && std::fwrite(b, 1, 2, f) == 2;
    }
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

bool read_words(const std::string& path, std::vector<std::uint16_t>& words)
{
    words.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char b[2];
    while (std::fread(b, 1, 2, f) == 2) words.push_back(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
    std::fclose(f);
    return true;
}

} // namespace fonts
