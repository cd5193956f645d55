#include "display/arabic_keys.h"

namespace display {

namespace {

struct arabic_key {
    std::uint32_t codepoint;
    char key;
};

// The Arabic (101) keyboard: unshifted letters, then the shifted signs and
// vowel marks, then the lam-alef ligatures as hosts deliver them as single
// presentation forms (isolated and final).
constexpr arabic_key arabic_keys[] = {
    {0x0630, '`'},                 // thal
    {0x0636, 'q'},                 // dad
    {0x0635, 'w'},                 // sad
    {0x062B, 'e'},                 // theh
    {0x0642, 'r'},                 // qaf
    {0x0641, 't'},                 // feh
    {0x063A, 'y'},                 // ghain
    {0x0639, 'u'},                 // ain
    {0x0647, 'i'},                 // heh
    {0x062E, 'o'},                 // khah
    {0x062D, 'p'},                 // hah
    {0x062C, '['},                 // jeem
    {0x062F, ']'},                 // dal
    {0x0634, 'a'},                 // sheen
    {0x0633, 's'},                 // seen
    {0x064A, 'd'},                 // yeh
    {0x0628, 'f'},                 // beh
    {0x0644, 'g'},                 // lam
    {0x0627, 'h'},                 // alef
    {0x062A, 'j'},                 // teh
    {0x0646, 'k'},                 // noon
    {0x0645, 'l'},                 // meem
    {0x0643, ';'},                 // kaf
    {0x0637, '\''},                // tah
    {0x0626, 'z'},                 // yeh with hamza above
    {0x0621, 'x'},                 // hamza
    {0x0624, 'c'},                 // waw with hamza above
    {0x0631, 'v'},                 // reh
    {0x0649, 'n'},                 // alef maksura
    {0x0629, 'm'},                 // teh marbuta
    {0x0648, ','},                 // waw
    {0x0632, '.'},                 // zain
    {0x0638, '/'},                 // zah
    {0x0651, '~'},                 // shadda
    {0x064E, 'Q'},                 // fatha
    {0x064B, 'W'},                 // fathatan
    {0x064F, 'E'},                 // damma
    {0x064C, 'R'},                 // dammatan
    {0x0625, 'Y'},                 // alef with hamza below
    {0x00F7, 'I'},                 // division sign
    {0x00D7, 'O'},                 // multiplication sign
    {0x061B, 'P'},                 // Arabic semicolon
    {0x0650, 'A'},                 // kasra
    {0x064D, 'S'},                 // kasratan
    {0x0623, 'H'},                 // alef with hamza above
    {0x0640, 'J'},                 // tatweel
    {0x060C, 'K'},                 // Arabic comma
    {0x0652, 'X'},                 // sukun
    {0x0622, 'N'},                 // alef with madda above
    {0x061F, '?'},                 // Arabic question mark
    {0xFEFB, 'b'},                 // lam-alef
    {0xFEFC, 'b'},  {0xFEF7, 'G'}, // lam-alef with hamza above
    {0xFEF8, 'G'},  {0xFEF9, 'T'}, // lam-alef with hamza below
    {0xFEFA, 'T'},  {0xFEF5, 'B'}, // lam-alef with madda
    {0xFEF6, 'B'},  {0x066A, '%'}, // Arabic percent sign
};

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
    switch (alef) {
    case 0x0627: return 'b';
    case 0x0623: return 'G';
    case 0x0625: return 'T';
    case 0x0622: return 'B';
    default: return 0;
    }
}

} // namespace display
