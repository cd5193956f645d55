#include "tools/layout/layout_text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/utf8.h"

namespace layout {

namespace {

constexpr char32_t lam = 0x0644;
constexpr char32_t alef_maksura = 0x0649;
constexpr char32_t yeh = 0x064A;
constexpr char32_t arabic_decimal_separator = 0x066B;

using pc::decode_utf8;

// The key of a digit code point (Western, Arabic-Indic or extended
// Arabic-Indic), or 0.
char digit_key(char32_t c)
{
    if (c >= U'0' && c <= U'9') return static_cast<char>(c);
    if (c >= 0x0660 && c <= 0x0669) return static_cast<char>('0' + (c - 0x0660));
    if (c >= 0x06F0 && c <= 0x06F9) return static_cast<char>('0' + (c - 0x06F0));
    return 0;
}

bool is_separator(char32_t c) { return c == U'.' || c == arabic_decimal_separator; }

bool is_key_digit(char c) { return c >= '0' && c <= '9'; }

// The single code point a key types, or 0 for the lam-alef keys.
char32_t single_code_point(const key_text& k)
{
    std::vector<char32_t> cps;
    std::size_t bad = 0;
    decode_utf8(k.utf8, cps, bad);
    return cps.size() == 1 ? cps[0] : 0;
}

// The key that types code point c alone, or 0. The code points of the
// table are decoded once: decoding them for every character cost a heap
// vector per table entry and character.
char key_of(char32_t c)
{
    static const auto single = [] {
        std::array<char32_t, std::size(key_texts)> cps{};
        for (std::size_t i = 0; i < cps.size(); ++i) cps[i] = single_code_point(key_texts[i]);
        return cps;
    }();
    if (c == alef_maksura) c = yeh;
    if (c == arabic_decimal_separator) c = U'.';
    if (char d = digit_key(c)) return d;
    for (std::size_t i = 0; i < single.size(); ++i)
        if (single[i] == c) return key_texts[i].key;
    return 0;
}

// The lam-alef key for lam followed by alef variant c, or 0.
char lam_alef_key(char32_t c)
{
    switch (c) {
    case 0x0627: return 'b';
    case 0x0623: return 'G';
    case 0x0622: return 'B';
    case 0x0625: return 'T';
    default: return 0;
    }
}

std::string describe(char32_t c, std::size_t position)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "U+%04X at character %zu has no key in the letter table", static_cast<unsigned>(c),
                  position);
    return buf;
}

} // namespace

bool to_layout(std::string_view utf8, std::string& out, std::string* error)
{
    out.clear();
    std::vector<char32_t> cps;
    std::size_t bad = 0;
    if (!decode_utf8(utf8, cps, bad)) {
        if (error) *error = "malformed UTF-8 at byte " + std::to_string(bad);
        return false;
    }
    for (std::size_t i = 0; i < cps.size();) {
        char32_t c = cps[i];
        if (digit_key(c)) {
            // A number: digits with single separators between them, stored reversed.
            std::size_t j = i + 1;
            while (j < cps.size() &&
                   (digit_key(cps[j]) || (is_separator(cps[j]) && j + 1 < cps.size() && digit_key(cps[j + 1]))))
                ++j;
            for (std::size_t k = j; k-- > i;) out += digit_key(cps[k]) ? digit_key(cps[k]) : '>';
            i = j;
            continue;
        }
        if (c == lam && i + 1 < cps.size() && lam_alef_key(cps[i + 1])) {
            out += lam_alef_key(cps[i + 1]);
            i += 2;
            continue;
        }
        char k = key_of(c);
        if (k == 0) {
            if (error) *error = describe(c, i);
            return false;
        }
        out += k;
        ++i;
    }
    return true;
}

const key_text* key_text_of(char c)
{
    static const auto by_key = [] {
        std::array<const key_text*, 256> t{};
        for (const key_text& k : key_texts) t[static_cast<std::uint8_t>(k.key)] = &k;
        return t;
    }();
    return by_key[static_cast<std::uint8_t>(c)];
}

bool from_layout(std::string_view text, std::string& out, digit_style digits, std::string* error)
{
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (is_key_digit(c)) {
            // A number in drawing order: read it back to front.
            std::size_t j = i + 1;
            while (j < text.size() &&
                   (is_key_digit(text[j]) || (text[j] == '>' && j + 1 < text.size() && is_key_digit(text[j + 1]))))
                ++j;
            for (std::size_t k = j; k-- > i;) {
                if (text[k] == '>')
                    out += decimal_separator;
                else if (digits == digit_style::western)
                    out += text[k];
                else
                    pc::append_utf8(out, static_cast<char32_t>(0x0660 + (text[k] - '0')));
            }
            i = j;
            continue;
        }
        const key_text* found = key_text_of(c);
        if (found == nullptr) {
            if (error) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "byte 0x%02X at %zu is not in the letter table",
                              static_cast<unsigned>(static_cast<std::uint8_t>(c)), i);
                *error = buf;
            }
            return false;
        }
        out += found->utf8;
        ++i;
    }
    return true;
}

} // namespace layout
