// Layout text drawn with the glyph fonts, and the glyph buffer that holds one
// font at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace toolkit {

constexpr int glyph_buffer_words = 17835;
constexpr int big_font_words = 17835;
constexpr int small_font_words = 4896;
constexpr int big_stride = 87;
constexpr int small_stride = 24;
constexpr int connector_word = 17748;
constexpr int digit_font_words = 390;
constexpr int digit_stride = 39;

// The glyph buffer; dialogs and pictures borrow it as an image buffer.
extern std::uint16_t glyph_buffer[glyph_buffer_words];
extern int big_font_loaded;
extern int small_font_loaded;
extern int glyph_stride;

// The two glyph fonts draw_text writes with.
constexpr int big_font = 0;   // usedfont.dat
constexpr int small_font = 1; // lets.bin

// Draws layout text right to left from (x, y), in big_font or small_font,
// with a putimage operation (pc::COPY_PUT, pc::XOR_PUT, ...).
void draw_text(const char* text, int x, int y, int font, int mode);
void load_big_font();
void load_small_font();

// A number that reads left to right with its last character at x; turns
// '.' into the decimal-separator glyph in the caller's string.
void draw_number(char* text, int x, int y, int mode);

// The digit font (smallfon.dat): digits 7 pixels apart.
void load_digit_font();

// What is wrong with a font file's bytes (font 0 big, 1 small, 2 the
// digits), or nothing: a font file holds exactly its words, and each slot
// one whole image (every image of the big font 13 x 21 pixels).
std::string font_problem(int font, const std::uint8_t* data, std::size_t size);
// Takes a font file's bytes as its loader does: false, with nothing taken,
// when font_problem finds something wrong.
bool take_font(int font, const std::uint8_t* data, std::size_t size);
void draw_digits(const char* text, int x, int y, int mode);

} // namespace toolkit
