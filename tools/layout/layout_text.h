// Layout text <-> Unicode Arabic.
//
// Layout text holds each Arabic letter as the ASCII character of its key on
// the Arabic (101) PC keyboard, and holds numbers in drawing order (digits
// reversed, since the renderer draws every character right to left). These
// routines let the data tools write texts in ordinary Unicode Arabic and
// turn them into layout text, and let a reader check stored layout text.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/letters.h"

namespace layout {

// One key of the letter table and the Unicode text it stands for.
using key_text = toolkit::letter;

// The Arabic decimal separator that a '>' between two digits stands for.
inline constexpr const char* decimal_separator = "\u066B";

enum class digit_style { arabic_indic, western };

// Converts UTF-8 Arabic in reading order to layout text. Lam followed by an
// alef becomes its lam-alef key; a number (digits, Western or Arabic-Indic,
// with '.' or U+066B between digits) is stored reversed. Returns false
// and describes the first character that has no key in `error`.
bool to_layout(std::string_view utf8, std::string& out, std::string* error = nullptr);

// The entry of the letter table for a key, or nullptr.
const key_text* key_text_of(char c);

// Converts layout text to UTF-8 Arabic in reading order: numbers back in
// reading order, '>' between digits as U+066B. Returns false and describes
// the first byte that is not in the letter table in `error`.
bool from_layout(std::string_view text, std::string& out, digit_style digits = digit_style::arabic_indic,
                 std::string* error = nullptr);

// The display's table of the letter keys (display/arabic_letter_keys.inc):
// for each key of the letter table that types one Arabic letter, its code
// point and key, then for each lam-alef key the code point of its alef.
std::string display_key_table();

} // namespace layout
