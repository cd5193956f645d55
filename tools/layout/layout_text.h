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

namespace layout {

// One key of the letter table and the Unicode text it stands for.
struct key_text {
    char key;
    const char* utf8;
};

// The 53 characters of the letter table (space and tatweel included), with
// the Arabic each one types. Four keys type two letters: lam and an alef.
inline constexpr key_text key_texts[] = {
    {'h', "\u0627"},  // alef
    {'f', "\u0628"},  // beh
    {'j', "\u062A"},  // teh
    {'e', "\u062B"},  // theh
    {'[', "\u062C"},  // jeem
    {'p', "\u062D"},  // hah
    {'o', "\u062E"},  // khah
    {']', "\u062F"},  // dal
    {'`', "\u0630"},  // thal
    {'v', "\u0631"},  // reh
    {'.', "\u0632"},  // zain
    {'s', "\u0633"},  // seen
    {'a', "\u0634"},  // sheen
    {'w', "\u0635"},  // sad
    {'q', "\u0636"},  // dad
    {'\'', "\u0637"}, // tah
    {'/', "\u0638"},  // zah
    {'u', "\u0639"},  // ain
    {'y', "\u063A"},  // ghain
    {'t', "\u0641"},  // feh
    {'r', "\u0642"},  // qaf
    {';', "\u0643"},  // kaf
    {'g', "\u0644"},  // lam
    {'l', "\u0645"},  // meem
    {'k', "\u0646"},  // noon
    {'i', "\u0647"},  // heh
    {',', "\u0648"},  // waw
    {'d', "\u064A"},  // yeh
    {'c', "\u0624"},  // waw with hamza above
    {'z', "\u0626"},  // yeh with hamza above
    {'>', "."},       // full stop (Shift+.); between digits the decimal separator
    {':', ":"},       // colon (Shift+;)
    {'m', "\u0629"},  // teh marbuta
    {'x', "\u0621"},  // hamza
    {'1', "\u0661"},  // digits: drawn as Arabic-Indic digits
    {'2', "\u0662"},
    {'3', "\u0663"},
    {'4', "\u0664"},
    {'5', "\u0665"},
    {'6', "\u0666"},
    {'7', "\u0667"},
    {'8', "\u0668"},
    {'9', "\u0669"},
    {'0', "\u0660"},
    {'N', "\u0622"},       // alef with madda above (Shift+n)
    {'H', "\u0623"},       // alef with hamza above (Shift+h)
    {'G', "\u0644\u0623"}, // lam with alef with hamza above (Shift+g)
    {'B', "\u0644\u0622"}, // lam with alef with madda above (Shift+b)
    {'b', "\u0644\u0627"}, // lam with alef (b)
    {'Y', "\u0625"},       // alef with hamza below (Shift+y)
    {'T', "\u0644\u0625"}, // lam with alef with hamza below (Shift+t)
    {' ', " "},            // space
    {'J', "\u0640"},       // tatweel (Shift+j), the connecting stroke
};
static_assert(sizeof(key_texts) / sizeof(key_texts[0]) == 53);

// The Arabic decimal separator that a '>' between two digits stands for.
inline constexpr const char* decimal_separator = "\u066B";

enum class digit_style { arabic_indic, western };

// Converts UTF-8 Arabic in reading order to layout text. Lam followed by an
// alef becomes its lam-alef key; a number (digits, Western or Arabic-Indic,
// with '.' or U+066B between digits) is stored reversed; alef maksura is
// written with the yeh key, the only yeh the letter table has. Returns false
// and describes the first character that has no key in `error`.
bool to_layout(std::string_view utf8, std::string& out, std::string* error = nullptr);

// The entry of key_texts for a key, or nullptr.
const key_text* key_text_of(char c);

// Converts layout text to UTF-8 Arabic in reading order: numbers back in
// reading order, '>' between digits as U+066B. Returns false and describes
// the first byte that is not in the letter table in `error`.
bool from_layout(std::string_view text, std::string& out, digit_style digits = digit_style::arabic_indic,
                 std::string* error = nullptr);

} // namespace layout
