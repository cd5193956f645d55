#include "toolkit/text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/font_files.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "toolkit/fail.h"
#include "toolkit/letters.h"

namespace toolkit {

std::uint16_t glyph_buffer[glyph_buffer_words];
int big_font_loaded = 0;
int small_font_loaded = 0;
int glyph_stride = big_stride;

namespace {

std::uint16_t digit_buffer[digit_font_words];
int digit_font_loaded = 0;

constexpr std::size_t font_words(int font)
{
    return font == 0 ? big_font_words : font == 1 ? small_font_words : digit_font_words;
}
constexpr std::size_t font_stride(int font) { return font == 0 ? big_stride : font == 1 ? small_stride : digit_stride; }

static_assert(big_font_words * 2 == pc::font_file_bytes, "the platform and the toolkit agree on the big font");

// Every image of the big font is 13 x 21 pixels.
constexpr int big_glyph_width = 13;
constexpr int big_glyph_height = 21;

// Reads font `font` from its file; a missing, short or damaged file ends
// the program with its name.
void read_font(const char* name, int font)
{
    static std::uint8_t bytes[glyph_buffer_words * 2];
    std::size_t got = read_data_file(name, bytes, font_words(font) * 2);
    std::string why = font_problem(font, bytes, got);
    if (!why.empty()) fail_damaged(name, name + (" " + why));
    take_font(font, bytes, got);
}

void put_glyph(int x, int y, std::size_t word, int mode)
{
    std::size_t available = (glyph_buffer_words - word) * 2;
    pc::putimage(x, y, glyph_buffer + word, mode, available);
}

} // namespace

std::string font_problem(int font, const std::uint8_t* data, std::size_t size)
{
    const std::size_t bytes = font_words(font) * 2, slot = font_stride(font) * 2;
    if (size != bytes) return "is " + std::to_string(size) + " bytes, not the " + std::to_string(bytes) + " of a font";
    for (std::size_t at = 0; at + slot <= bytes; at += slot) {
        int w = 0, h = 0;
        pc::image_size(data + at, slot, w, h);
        bool whole = font == 0 ? w == big_glyph_width && h == big_glyph_height : pc::image_fits(data + at, slot);
        if (!whole) return "has a broken image at word " + std::to_string(at / 2);
    }
    return {};
}

bool take_font(int font, const std::uint8_t* data, std::size_t size)
{
    if (!font_problem(font, data, size).empty()) return false;
    std::memcpy(font == 2 ? digit_buffer : glyph_buffer, data, font_words(font) * 2);
    return true;
}

void load_big_font()
{
    read_font("usedfont.dat", 0);
    big_font_loaded = 1;
    small_font_loaded = 0;
    glyph_stride = big_stride;
}

void load_small_font()
{
    read_font("lets.bin", 1);
    small_font_loaded = 1;
    big_font_loaded = 0;
    glyph_stride = small_stride;
}

namespace {

// An alef standing alone has its stroke at the right of its cell, so a full
// stop after it would stand twice as far from the word as after any other
// letter: it moves right by the room the alef leaves.
constexpr int stop_after_lone_alef = 6;

bool lone_alef_before(const char* text, int len, int i)
{
    if (i == 0 || std::strchr("hHNY", text[i - 1]) == nullptr) return false;
    return glyph_form(text, len, i - 1) == form_isolated;
}

} // namespace

void draw_text(const char* text, int x, int y, int font, int mode)
{
    pc::setcolor(pc::WHITE);
    pc::setfillstyle(pc::SOLID_FILL, pc::WHITE);
    if (font == big_font && !big_font_loaded) load_big_font();
    if (font == small_font && !small_font_loaded) load_small_font();
    int len = static_cast<int>(std::strlen(text));
    for (int i = 0; i < len; ++i, x -= 13) {
        char c = text[i];
        if (c == ' ') continue;
        if (c == 'J') {
            put_glyph(x, y, static_cast<std::size_t>(connector_slot) * static_cast<std::size_t>(glyph_stride), mode);
            continue;
        }
        int k = glyph_index(c);
        if (!has_images(k)) continue; // not in the table: nothing, but the step
        int form = glyph_form(text, len, i);
        int at = c == '>' && lone_alef_before(text, len, i) ? x + stop_after_lone_alef : x;
        put_glyph(at, y, static_cast<std::size_t>(glyph_slot(k, form)) * static_cast<std::size_t>(glyph_stride), mode);
    }
}

void draw_number(char* text, int x, int y, int mode)
{
    char reversed[20];
    int len = static_cast<int>(std::strlen(text));
    if (len > 19) len = 19;
    for (int i = 0; i < len; ++i) {
        if (text[i] == '.') text[i] = '>';
        reversed[len - 1 - i] = text[i];
    }
    reversed[len] = 0;
    draw_text(reversed, x, y, toolkit::big_font, mode);
}

void load_digit_font()
{
    read_font("smallfon.dat", 2);
    digit_font_loaded = 1;
}

void draw_digits(const char* text, int x, int y, int mode)
{
    if (!digit_font_loaded) load_digit_font();
    for (int i = static_cast<int>(std::strlen(text)) - 1; i >= 0; --i, x -= 7) {
        char c = text[i];
        if (c < '0' || c > '9') continue;
        std::size_t word = static_cast<std::size_t>(c - '0') * digit_stride;
        pc::putimage(x, y, digit_buffer + word, mode, (digit_font_words - word) * 2);
    }
}

} // namespace toolkit
