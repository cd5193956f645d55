// The display's keyboard table and the layout-text converter describe the
// same keyboard: every key of the letter table that types one Arabic letter
// is found again from that letter, and the lam-alef keys from their pairs.
#include <gtest/gtest.h>

#include <string>

#include "display/arabic_keys.h"
#include "tools/layout/layout_text.h"

namespace {

// The code points of a UTF-8 string.
std::u32string decode(const std::string& s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(ArabicKeys, AgreeWithTheLayoutTextConverter)
{
    for (const layout::key_text& k : layout::key_texts) {
        std::u32string cps = decode(k.utf8);
        if (k.key == ' ' || k.key == '>' || k.key == ':' || (k.key >= '0' && k.key <= '9'))
            continue; // not Arabic letters
        if (cps.size() == 1) {
            EXPECT_EQ(display::arabic_key_char(cps[0]), k.key) << k.key;
        } else {
            ASSERT_EQ(cps.size(), 2u) << k.key;
            EXPECT_EQ(cps[0], U'\u0644');
            EXPECT_EQ(display::lam_alef_key_char(cps[1]), k.key) << k.key;
        }
    }
}

} // namespace
