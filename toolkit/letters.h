// The letter table of layout text and the choice of a glyph form.
//
// Layout text holds each Arabic letter as the ASCII character of its key on
// the Arabic (101) PC keyboard; the glyph fonts hold, for each entry of the
// letter table, four images: isolated, initial, medial and final. This is
// the one table of those keys: draw_text, the font tools, the layout-text
// converter and the display's keyboard table (generated from it by
// `letter-keys`) all take it from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace toolkit {

// How a character of the letter table joins its neighbours.
enum class joining {
    dual,  // joins both sides: the connecting set
    right, // joins only the previous letter (alefs, dal, reh, waw, alef maksura, ...)
    hamza, // never joins; its joined forms only carry a stroke from the right
    none,  // digits, signs and the space: the same image in every form
};

// One key of the letter table: its character, the Unicode text (UTF-8) it
// stands for and how it joins.
struct letter {
    char key;
    const char* utf8;
    joining joins;
};

// The letter table, in glyph-index order. The first 51 entries have their
// four images in the first 204 slots of a font file (slot 4k + form); then
// come the space (51), which draws nothing, and 'J' (52), the connecting
// stroke, whose image is the one slot after those; the letters after 'J'
// have their four images after it (slot 205 + 4 (k - 53) + form). Four keys
// type two letters: lam and an alef.
inline constexpr letter letters[] = {
    {'h', "\u0627", joining::right},       // alef
    {'f', "\u0628", joining::dual},        // beh
    {'j', "\u062A", joining::dual},        // teh
    {'e', "\u062B", joining::dual},        // theh
    {'[', "\u062C", joining::dual},        // jeem
    {'p', "\u062D", joining::dual},        // hah
    {'o', "\u062E", joining::dual},        // khah
    {']', "\u062F", joining::right},       // dal
    {'`', "\u0630", joining::right},       // thal
    {'v', "\u0631", joining::right},       // reh
    {'.', "\u0632", joining::right},       // zain
    {'s', "\u0633", joining::dual},        // seen
    {'a', "\u0634", joining::dual},        // sheen
    {'w', "\u0635", joining::dual},        // sad
    {'q', "\u0636", joining::dual},        // dad
    {'\'', "\u0637", joining::dual},       // tah
    {'/', "\u0638", joining::dual},        // zah
    {'u', "\u0639", joining::dual},        // ain
    {'y', "\u063A", joining::dual},        // ghain
    {'t', "\u0641", joining::dual},        // feh
    {'r', "\u0642", joining::dual},        // qaf
    {';', "\u0643", joining::dual},        // kaf
    {'g', "\u0644", joining::dual},        // lam
    {'l', "\u0645", joining::dual},        // meem
    {'k', "\u0646", joining::dual},        // noon
    {'i', "\u0647", joining::dual},        // heh
    {',', "\u0648", joining::right},       // waw
    {'d', "\u064A", joining::dual},        // yeh
    {'c', "\u0624", joining::right},       // waw with hamza above
    {'z', "\u0626", joining::dual},        // yeh with hamza above
    {'>', ".", joining::none},             // full stop (Shift+.); between digits the decimal separator
    {':', ":", joining::none},             // colon (Shift+;)
    {'m', "\u0629", joining::right},       // teh marbuta
    {'x', "\u0621", joining::hamza},       // hamza
    {'1', "\u0661", joining::none},        // digits: drawn as Arabic-Indic digits
    {'2', "\u0662", joining::none},        //
    {'3', "\u0663", joining::none},        //
    {'4', "\u0664", joining::none},        //
    {'5', "\u0665", joining::none},        //
    {'6', "\u0666", joining::none},        //
    {'7', "\u0667", joining::none},        //
    {'8', "\u0668", joining::none},        //
    {'9', "\u0669", joining::none},        //
    {'0', "\u0660", joining::none},        //
    {'N', "\u0622", joining::right},       // alef with madda above (Shift+n)
    {'H', "\u0623", joining::right},       // alef with hamza above (Shift+h)
    {'G', "\u0644\u0623", joining::right}, // lam with alef with hamza above (Shift+g)
    {'B', "\u0644\u0622", joining::right}, // lam with alef with madda above (Shift+b)
    {'b', "\u0644\u0627", joining::right}, // lam with alef (b)
    {'Y', "\u0625", joining::right},       // alef with hamza below (Shift+y)
    {'T', "\u0644\u0625", joining::right}, // lam with alef with hamza below (Shift+t)
    {' ', " ", joining::none},             // space
    {'J', "\u0640", joining::dual},        // tatweel (Shift+j), the connecting stroke
    {'n', "\u0649", joining::right},       // alef maksura (n): never joins forward
};

inline constexpr int letter_count = static_cast<int>(std::size(letters));
inline constexpr int glyph_letters = 51; // the entries before the space
inline constexpr int space_index = 51;
inline constexpr int connector_index = 52;

// Slots of a font file: 204 for the first 51 entries, the connector's, and
// four for each entry after 'J'.
inline constexpr int connector_slot = 4 * glyph_letters;
inline constexpr int font_slots = connector_slot + 1 + 4 * (letter_count - connector_index - 1);

namespace detail {
constexpr auto table_chars()
{
    std::array<char, std::size(letters)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = letters[i].key;
    return out;
}
inline constexpr auto letter_chars = table_chars();
} // namespace detail

// The characters of the letter table in glyph-index order.
inline constexpr std::string_view letter_table{detail::letter_chars.data(), detail::letter_chars.size()};

enum glyph_form_t { form_isolated = 0, form_initial = 1, form_medial = 2, form_final = 3 };

// Glyph index of a character: its first position in the letter table, or -1
// when it is not in the table.
constexpr int glyph_index(char c)
{
    std::size_t k = letter_table.find(c);
    return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

// Whether glyph index k has four images of its own.
constexpr bool has_images(int k) { return k >= 0 && k < letter_count && k != space_index && k != connector_index; }

// The slot of form `form` of glyph index k (has_images(k)), or of the
// connector for connector_index.
constexpr int glyph_slot(int k, int form)
{
    if (k == connector_index) return connector_slot;
    return k < glyph_letters ? 4 * k + form : connector_slot + 1 + 4 * (k - connector_index - 1) + form;
}

// The connecting set: the letters that join the character after them, and
// 'J'.
constexpr bool in_connecting_set(char c)
{
    int k = glyph_index(c);
    return k >= 0 && letters[k].joins == joining::dual;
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
