#include <gtest/gtest.h>

#include <string>

#include "display/arabic_keys.h"
#include "display/keymap.h"

namespace {

struct arabic_case {
    std::uint32_t codepoint;
    char key;
};

// The standard Arabic (101) keyboard, key by key.
constexpr arabic_case arabic_layout[] = {
    {0x0627, 'h'}, {0x0628, 'f'},  {0x062A, 'j'}, {0x062B, 'e'}, {0x062C, '['}, {0x062D, 'p'}, {0x062E, 'o'},
    {0x062F, ']'}, {0x0630, '`'},  {0x0631, 'v'}, {0x0632, '.'}, {0x0633, 's'}, {0x0634, 'a'}, {0x0635, 'w'},
    {0x0636, 'q'}, {0x0637, '\''}, {0x0638, '/'}, {0x0639, 'u'}, {0x063A, 'y'}, {0x0641, 't'}, {0x0642, 'r'},
    {0x0643, ';'}, {0x0644, 'g'},  {0x0645, 'l'}, {0x0646, 'k'}, {0x0647, 'i'}, {0x0648, ','}, {0x064A, 'd'},
    {0x0629, 'm'}, {0x0649, 'n'},  {0x0621, 'x'}, {0x0626, 'z'}, {0x0624, 'c'}, {0x0640, 'J'}, {0x0623, 'H'},
    {0x0625, 'Y'}, {0x0622, 'N'},  {0xFEFB, 'b'}, {0xFEF7, 'G'}, {0xFEF9, 'T'}, {0xFEF5, 'B'}, {0x060C, 'K'},
    {0x061B, 'P'}, {0x061F, '?'},  {0x064E, 'Q'}, {0x064B, 'W'}, {0x064F, 'E'}, {0x064C, 'R'}, {0x0650, 'A'},
    {0x064D, 'S'}, {0x0651, '~'},  {0x0652, 'X'}, {0x0660, '0'}, {0x0669, '9'}, {0x06F4, '4'},
};

TEST(ArabicKeys, EveryLetterOfTheLayoutIsItsKey)
{
    for (const auto& c : arabic_layout)
        EXPECT_EQ(display::arabic_key_char(c.codepoint), c.key) << std::hex << c.codepoint;
}

TEST(ArabicKeys, CharactersOfNoArabicKeyGiveNothing)
{
    for (std::uint32_t c : {0x00E9u, 0x0410u, 0x4E00u, 0x0671u, 0xFFFDu})
        EXPECT_EQ(display::arabic_key_char(c), 0) << c;
}

std::string typed(const char* utf8)
{
    pc::keystroke keys[32];
    int n = display::keys_for_text(utf8, keys, 32);
    std::string s;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(keys[i].scan, display::scan_for_char(static_cast<char>(keys[i].ch)));
        s += static_cast<char>(keys[i].ch);
    }
    return s;
}

TEST(ArabicKeys, TextInputTypesTheKeysOfALatinKeyboard)
{
    struct {
        const char* text;
        const char* keys;
    } cases[] = {
        {"\u0633", "s"},       // one letter
        {"\u0644\u0627", "b"}, // the lam-alef key sent as its two letters
        {"\u0644\u0623", "G"},
        {"\u0644\u0625", "T"},
        {"\u0644\u0622", "B"},
        {"\uFEFB", "b"},                      // ... or as the ligature
        {"\u0633\u0644\u0627\u0645", "sghl"}, // a word committed at once keeps its letters
        {"\u0644", "g"},
        {"a\u0628!", "af!"}, // ASCII as typed
        {"\u00E9x", "x"},    // no key for it: dropped
    };
    for (const auto& c : cases) EXPECT_EQ(typed(c.text), c.keys) << c.text;
}

} // namespace
