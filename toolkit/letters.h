// The letter table of layout text and the choice of a glyph form.
//
// Layout text holds each Arabic letter as the ASCII character of its key; the
// glyph fonts hold, for each entry of the letter table, four images: isolated,
// initial, medial and final. Shared by draw_text and by the font tools.
#pragma once

#include <cstddef>
#include <string_view>

namespace toolkit {

// The 53 characters of the letter table, in glyph-index order. Index 51 is
// the space and 52 is 'J', the connecting stroke; 0..50 have glyph images.
inline constexpr std::string_view letter_table = "hfje[po]`v.sawq'/uytr;glki,dcz>:mx1234567890NHGBbYT J";
inline constexpr int letter_count = 53;
inline constexpr int glyph_letters = 51;
inline constexpr int space_index = 51;
inline constexpr int connector_index = 52;
static_assert(letter_table.size() == letter_count);

// The connecting set: 23 letters, a zero byte and 'J'. A character in it
// joins the character after it.
inline constexpr char connecting_set[25] = {'f', 'j', 'e', '[', 'p', 'o', 's', 'a', 'w', 'q', '\'', '/', 'u',
                                            'y', 't', 'r', ';', 'g', 'l', 'k', 'i', 'd', 'z', '\0', 'J'};

enum glyph_form_t { form_isolated = 0, form_initial = 1, form_medial = 2, form_final = 3 };

// Glyph index of a character: its first position in the letter table, or -1
// when it is not in the table.
constexpr int glyph_index(char c)
{
    std::size_t k = letter_table.find(c);
    return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

constexpr bool in_connecting_set(char c)
{
    for (char m : connecting_set)
        if (m == c) return true;
    return false;
}

// Form of character i of a layout text of length len. A full stop ('>')
// stands next to the word it ends, which does not join it.
constexpr int glyph_form(const char* text, int len, int i)
{
    bool joins_previous = len != 1 && i > 0 && in_connecting_set(text[i - 1]);
    bool joins_next = len != 1 && i < len - 1 && text[i + 1] != ' ' && text[i + 1] != '>';
    if (joins_previous && joins_next) return form_medial;
    if (joins_next) return form_initial;
    if (joins_previous) return form_final;
    return form_isolated;
}

} // namespace toolkit
