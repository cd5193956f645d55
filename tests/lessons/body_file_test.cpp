// The body file's records: what the encoder writes, and how the decoder
// reads damaged files.
#include "tools/lessons/body_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using lessons::page;
using lessons::record_size;

lessons::decoded decode(const std::string& bytes)
{
    return lessons::decode_body(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string record(const std::string& text)
{
    std::string r(record_size, '\0');
    r.replace(0, text.size(), text);
    return r;
}

TEST(BodyFile, RecordsOfAPage)
{
    std::string body = lessons::encode_body({{"hgvshgm", {"hgvs,g", "", "f]v"}}});
    ASSERT_EQ(body.size(), 5u * record_size);
    EXPECT_EQ(body.substr(0, record_size), record("hgvshgm"));
    EXPECT_EQ(body.substr(record_size, record_size), record("hgvs,g"));
    // The empty line: a zero first byte and a nonzero second byte.
    EXPECT_EQ(body[2 * record_size], '\0');
    EXPECT_NE(body[2 * record_size + 1], '\0');
    EXPECT_EQ(body.substr(3 * record_size, record_size), record("f]v"));
    EXPECT_EQ(body.substr(4 * record_size), std::string(record_size, '\0'));
}

TEST(BodyFile, DecodesWhatItEncodes)
{
    std::vector<page> pages = {{"l,g] hgvs,g", {"hgvs,g", "", std::string(30, 'h')}}, {"y.,m f]v", {}}};
    auto d = decode(lessons::encode_body(pages));
    EXPECT_TRUE(d.warnings.empty());
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].title, pages[0].title);
    EXPECT_EQ(d.pages[0].lines, pages[0].lines);
    EXPECT_EQ(d.pages[1].title, pages[1].title);
    EXPECT_TRUE(d.pages[1].lines.empty());
}

TEST(BodyFile, DamagedFilesAreReadWithWarnings)
{
    // The file ends inside a page, and inside a record.
    auto d = decode(record("hgvshgm") + record("f]v") + "hg");
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].lines, std::vector<std::string>{"f]v"});
    EXPECT_EQ(d.warnings.size(), 2u);

    // A record without its zero byte is read to its 30th byte, as the
    // history module shows it, never beyond.
    std::string full(record_size, 'h');
    d = decode(record("i") + full + std::string(record_size, '\0'));
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].title, "i"); // a one-character title is still a title
    EXPECT_EQ(d.pages[0].lines, std::vector<std::string>{full.substr(0, lessons::max_text)});
    EXPECT_EQ(d.warnings.size(), 1u);

    // A line of one character ends the page: what follows is the next page.
    d = decode(record("hgvshgm") + record("f") + record("l;m") + record(""));
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_TRUE(d.pages[0].lines.empty());
    EXPECT_EQ(d.pages[1].title, "l;m");

    // What a lesson editor leaves after the zero byte is not text.
    std::string editor = record("f]v");
    editor.replace(5, 10, "hgvshgm xy");
    d = decode(record("hgvshgm") + editor + record(""));
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].lines, std::vector<std::string>{"f]v"});
    EXPECT_TRUE(d.warnings.empty());

    EXPECT_TRUE(decode("").pages.empty());
}

TEST(BodyFile, RandomBytesStayInBounds)
{
    // Run under the sanitizers (./run sanitize), this finds reads beyond the
    // buffer; the buffer is exactly the size given.
    std::mt19937 random(13);
    for (int i = 0; i < 2000; ++i) {
        std::size_t size = random() % 200;
        std::vector<unsigned char> bytes(size);
        for (auto& b : bytes) b = static_cast<unsigned char>(random() % 4 == 0 ? 0 : random());
        auto d = lessons::decode_body(bytes.data(), bytes.size());
        std::size_t records = 0;
        for (const page& p : d.pages) {
            records += 1 + p.lines.size();
            EXPECT_LE(p.title.size(), static_cast<std::size_t>(record_size));
        }
        EXPECT_LE(records, size / record_size);
    }
}

} // namespace
