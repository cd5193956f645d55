// UTF-8 written and read, for the platform, the display and the data tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

inline void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

inline std::string utf8_of(char32_t c)
{
    std::string s;
    append_utf8(s, c);
    return s;
}

// What next_code_point gives for a malformed or cut sequence.
inline constexpr char32_t bad_code_point = 0xFFFD;

// The code point that starts at s[i], with i moved past it. A malformed
// sequence (a stray continuation byte, a cut or overlong sequence, a
// surrogate, a value past U+10FFFF) gives bad_code_point and moves i one
// byte on, with *ok set false when ok is given.
inline char32_t next_code_point(std::string_view s, std::size_t& i, bool* ok = nullptr)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = more == 0 ? b : more == 1 ? (b & 0x1F) : more == 2 ? (b & 0x0F) : (b & 0x07);
    bool good = more >= 0 && i + static_cast<std::size_t>(more) < s.size();
    for (int k = 1; good && k <= more; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) good = false;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (good && more > 0 && (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) good = false;
    if (ok && !good) *ok = false;
    if (!good) {
        ++i;
        return bad_code_point;
    }
    i += static_cast<std::size_t>(more) + 1;
    return c;
}

// The code points of a UTF-8 text; false at the first malformed sequence,
// with its byte offset in `bad` (and the code points before it in `out`).
inline bool decode_utf8(std::string_view s, std::vector<char32_t>& out, std::size_t& bad)
{
    for (std::size_t i = 0; i < s.size();) {
        std::size_t at = i;
        bool ok = true;
        char32_t c = next_code_point(s, i, &ok);
        if (!ok) {
            bad = at;
            return false;
        }
        out.push_back(c);
    }
    return true;
}

} // namespace pc
