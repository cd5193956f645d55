#include "display/arabic_keys.h"

#include "display/arabic_letter_keys.inc"

namespace display {

namespace {

struct arabic_key {
    std::uint32_t codepoint;
    char key;
};

// The Arabic (101) keyboard: the keys of the letter table, made from that
// table; then the shifted signs and vowel marks, and the lam-alef ligatures
// as hosts deliver them as single presentation forms (isolated and final).
constexpr arabic_key arabic_keys[] = {
    TELLORA_LETTER_KEYS{0x0651, '~'}, // shadda
    {0x064E, 'Q'},                    // fatha
    {0x064B, 'W'},                    // fathatan
    {0x064F, 'E'},                    // damma
    {0x064C, 'R'},                    // dammatan
    {0x00F7, 'I'},                    // division sign
    {0x00D7, 'O'},                    // multiplication sign
    {0x061B, 'P'},                    // Arabic semicolon
    {0x0650, 'A'},                    // kasra
    {0x064D, 'S'},                    // kasratan
    {0x060C, 'K'},                    // Arabic comma
    {0x0652, 'X'},                    // sukun
    {0x061F, '?'},                    // Arabic question mark
    {0xFEFB, 'b'},                    // lam-alef
    {0xFEFC, 'b'},
    {0xFEF7, 'G'}, // lam-alef with hamza above
    {0xFEF8, 'G'},
    {0xFEF9, 'T'}, // lam-alef with hamza below
    {0xFEFA, 'T'},
    {0xFEF5, 'B'}, // lam-alef with madda
    {0xFEF6, 'B'},
    {0x066A, '%'}, // Arabic percent sign
};

// Lam followed by an alef, as some hosts deliver the lam-alef keys.
constexpr arabic_key lam_alef_keys[] = {TELLORA_LAM_ALEF_KEYS};

} // namespace

char arabic_key_char(std::uint32_t codepoint)
{
    // Arabic-Indic and extended Arabic-Indic digits sit on the digit keys.
    if (codepoint >= 0x0660 && codepoint <= 0x0669) return static_cast<char>('0' + (codepoint - 0x0660));
    if (codepoint >= 0x06F0 && codepoint <= 0x06F9) return static_cast<char>('0' + (codepoint - 0x06F0));
    for (const auto& k : arabic_keys)
        if (k.codepoint == codepoint) return k.key;
    return 0;
}

char lam_alef_key_char(std::uint32_t alef)
{
    for (const auto& k : lam_alef_keys)
        if (k.codepoint == alef) return k.key;
    return 0;
}

} // namespace display
