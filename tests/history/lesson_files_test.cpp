// The readers of the lesson files, on files of the test's own: what they
// keep of damaged or unusual headers, catalogues and body files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "history/lesson_files.h"

using namespace history;

namespace {

// A file holding the bytes, opened for reading.
std::FILE* file_of(const std::string& bytes)
{
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

std::string field(const std::string& s, std::size_t n)
{
    std::string f(n, '\0');
    f.replace(0, std::min(s.size(), n), s.substr(0, n));
    return f;
}

TEST(LessonNames, OnlyShortPlainNamesPass)
{
    const std::pair<std::string, bool> cases[] = {
        {"X", true},    {"les-0_A9", true}, {"ABCDEFGHI", false}, {"", false},       {"../etc", false},
        {"a/b", false}, {"a b", false},     {"a.hdr", false},     {"\x81zz", false}, {"C:x", false},
    };
    for (const auto& [name, ok] : cases) {
        std::string f = field(name, name_bytes);
        EXPECT_EQ(valid_lesson_name(f.data(), name_bytes), ok) << name;
    }
    // Thirteen letters and no zero byte within the field.
    EXPECT_FALSE(valid_lesson_name("abcdefghijklm", name_bytes));
}

TEST(Catalogue, CountsAreKeptToTheRecordsPresentAndToTwelve)
{
    auto record = [](const std::string& name) { return field("jhvdo", title_bytes) + field(name, name_bytes); };
    catalogue c;
    std::string five = "5"; // appended, not concatenated: GCC 12's -Wrestrict false positive
    five += record("a") + record("b");
    std::FILE* f = file_of(five);
    read_catalogue(f, c, nullptr);
    std::fclose(f);
    EXPECT_EQ(c.count, 2) << "five announced, two present";
    std::string many = "13";
    for (int i = 0; i < 13; ++i) {
        std::string name = "n";
        name += std::to_string(i);
        many += record(name);
    }
    f = file_of(many);
    read_catalogue(f, c, nullptr);
    std::fclose(f);
    EXPECT_EQ(c.count, 12);
    EXPECT_STREQ(c.name[11], "n11");
    for (const char* bad : {"", "x", "-3"}) {
        f = file_of(bad);
        read_catalogue(f, c, nullptr);
        std::fclose(f);
        EXPECT_EQ(c.count, 0) << bad;
    }
}

TEST(Header, WhatIsKeptOfAHeader)
{
    auto page = [](const std::string& title, const std::string& marker) {
        return field(title, title_bytes) + " " + marker + "\n";
    };
    struct expect {
        std::string text;
        int announced, pages;
        marker first;
    };
    const expect cases[] = {
        {"2\n" + page("wtpm", "470 60") + page("hgehkd", "-1 5"), 2, 2, {470, 60}},
        {"not a count", 0, 0, no_marker},
        {"-4\n", 0, 0, no_marker},
        {"3\n" + page("wtpm", "470 60"), 3, 1, {470, 60}},       // the file ends after one page
        {"2\n" + page("wtpm", "x y"), 2, 0, no_marker},          // a marker that does not parse
        {"1\n" + page("wtpm", "700 5"), 1, 1, no_marker},        // off the screen: no marker
        {"1\n" + std::string(20, 'h') + " 5 5\n", 1, 1, {5, 5}}, // a title without its zero byte
    };
    for (const expect& c : cases) {
        lesson_header h;
        std::FILE* f = file_of(c.text);
        read_header(f, h);
        std::fclose(f);
        EXPECT_EQ(h.announced, c.announced) << c.text;
        EXPECT_EQ(h.pages, c.pages) << c.text;
        EXPECT_EQ(h.markers[0].x, c.first.x) << c.text;
        EXPECT_EQ(h.markers[0].y, c.first.y) << c.text;
        for (int i = 0; i < h.pages; ++i) EXPECT_LT(std::string(h.title[i]).size(), 20u);
    }
    // The second page's (-1, 5) is no marker.
    lesson_header h;
    std::FILE* f = file_of(cases[0].text);
    read_header(f, h);
    std::fclose(f);
    EXPECT_LT(h.markers[1].x, 0);
    EXPECT_LT(h.markers[2].x, 0) << "a page beyond the header has none";
}

} // namespace
