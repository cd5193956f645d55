// The one UTF-8 reader: what it takes and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"

namespace {

TEST(Utf8, ReadsWhatTheWriterWrites)
{
    for (char32_t c : {U'A', U'\u0649', U'\u00e9', U'\u20ac', U'\U0001F600', U'\u007f', U'\u0080', U'\uffff'}) {
        std::string s = pc::utf8_of(c);
        std::size_t i = 0;
        bool ok = true;
        EXPECT_EQ(pc::next_code_point(s, i, &ok), c);
        EXPECT_TRUE(ok);
        EXPECT_EQ(i, s.size());
    }
}

TEST(Utf8, AMalformedSequenceIsOneBadCodePointAndTheReadGoesOn)
{
    struct row {
        const char* bytes;
        std::size_t bad_at;
    };
    const row rows[] = {
        {"a\x80z", 1},             // a stray continuation byte
        {"a\xd9", 1},              // cut at the end
        {"a\xd9z", 1},             // cut by a plain letter
        {"a\xc0\x80z", 1},         // overlong
        {"a\xed\xa0\x80z", 1},     // a surrogate
        {"a\xf4\x90\x80\x80z", 1}, // past U+10FFFF
        {"a\xffz", 1},             // never a lead byte
    };
    for (const row& r : rows) {
        std::vector<char32_t> out;
        std::size_t bad = 99;
        EXPECT_FALSE(pc::decode_utf8(r.bytes, out, bad)) << r.bytes;
        EXPECT_EQ(bad, r.bad_at) << r.bytes;
        EXPECT_EQ(out, std::vector<char32_t>{U'a'}) << r.bytes;
        std::string s = r.bytes;
        std::size_t i = 1;
        bool ok = true;
        EXPECT_EQ(pc::next_code_point(s, i, &ok), pc::bad_code_point);
        EXPECT_FALSE(ok);
        EXPECT_EQ(i, 2u) << "one byte on";
    }
}

} // namespace
