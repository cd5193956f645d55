// The lesson files read and written in memory: the name rule, what is kept
// of damaged catalogues, headers and body files, and the pairing of header
// pages with body pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lessonfiles/lesson_files.h"
#include "tests/lessonfiles/field.h"

using namespace lessonfiles;

namespace {

using lessontest::field;

std::string entry(const std::string& title, const std::string& name)
{
    return field(title, title_bytes) + field(name, name_bytes);
}

// A count before entries, appended (GCC 12's -Wrestrict misreads literal +
// string).
std::string counted(const std::string& count, const std::string& entries)
{
    std::string out = count;
    out += entries;
    return out;
}

std::string record(const std::string& text) { return field(text, record_bytes); }
const std::string end_record(record_bytes, '\0');

TEST(NameRule, OnlyShortPlainNamesPass)
{
    const std::pair<std::string, bool> cases[] = {
        {"X", true},       {"les-0_A9", true}, {"ABCDEFGHI", false}, {"", false},
        {"../etc", false}, {"a/b", false},     {"a b", false},       {"a.hdr", false},
        {"\x81zz", false}, {"C:x", false},     {"../../x", false},   {"abcdefghijkl", false},
    };
    for (const auto& [name, ok] : cases) {
        EXPECT_EQ(valid_name(name), ok) << name;
        std::string f = field(name, name_bytes);
        EXPECT_EQ(valid_name_field(f.data(), name_bytes), ok) << name;
    }
    // Thirteen letters and no zero byte within the field.
    EXPECT_FALSE(valid_name_field("abcdefghijklm", name_bytes));
    // The file-name field of the editor takes these 64 characters.
    std::string taken;
    for (int c = 1; c < 256; ++c)
        if (name_char(c)) taken += static_cast<char>(c);
    EXPECT_EQ(taken, "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
}

TEST(Catalogue, ReadsAndWritesTheCountAndEntries)
{
    std::string bytes = "2";
    bytes += entry("hgHvhqd", "lands") + entry("hgtjp", "conquest");
    catalogue_read r = parse_catalogue(bytes);
    ASSERT_EQ(r.lessons.count, 2);
    EXPECT_TRUE(r.whole());
    EXPECT_STREQ(r.lessons.titles[1], "hgtjp");
    EXPECT_STREQ(r.lessons.names[0], "lands");
    EXPECT_EQ(catalogue_bytes(r.lessons), bytes);
}

// What is read of a catalogue, and what is said to be left out.
TEST(Catalogue, ReadsWhatCanBeReadAndNamesWhatIsLeftOut)
{
    using enum left_out_reason;
    std::string three = entry("hf", "a") + entry("j]", "b") + entry("wtpm", "c");
    std::string twelve;
    for (int i = 0; i < 14; ++i) twelve += entry("hf", counted("n", std::to_string(i)));
    struct row {
        std::string what, bytes;
        int count;
        std::vector<left_out_entry> left_out;
        bool whole;
    } rows[] = {
        {"empty file", "", 0, {}, true},
        {"no lessons", "0", 0, {}, true},
        {"white space first", counted("  \n3", three), 3, {}, true},
        {"one padding byte short", counted("3", three.substr(0, three.size() - 1)), 3, {}, true},
        {"the last name cut", counted("3", three.substr(0, 2 * 33 + 20)), 2, {{3, cut_off}}, false},
        {"two announced, absent", counted("5", three), 3, {{4, cut_off}, {5, cut_off}}, false},
        {"count unreadable", counted("x", three), 3, {}, false},
        {"more than twelve", counted("14", twelve), 12, {{13, beyond_limit}, {14, beyond_limit}}, false},
        {"names history refuses",
         counted("3", entry("hf", "../../x") + entry("j]", "a/b") + entry("wtpm", "abcdefghijkl")),
         0,
         {{1, bad_name}, {2, bad_name}, {3, bad_name}},
         false},
        {"a negative count", counted("-1", entry("hf", "a")), 0, {}, false},
        // A title that begins with a digit runs on from the count.
        {"title begins with a digit", counted("2", entry("1hf", "a") + entry("j]", "b")), 2, {}, true},
    };
    for (const row& w : rows) {
        catalogue_read r = parse_catalogue(w.bytes);
        EXPECT_EQ(r.lessons.count, w.count) << w.what;
        ASSERT_EQ(r.left_out.size(), w.left_out.size()) << w.what;
        for (std::size_t i = 0; i < w.left_out.size(); ++i) {
            EXPECT_EQ(r.left_out[i].entry, w.left_out[i].entry) << w.what;
            EXPECT_EQ(r.left_out[i].reason, w.left_out[i].reason) << w.what;
        }
        EXPECT_EQ(r.whole(), w.whole) << w.what;
        for (int i = 0; i < r.lessons.count; ++i) {
            EXPECT_EQ(r.lessons.titles[i][title_bytes - 1], 0) << w.what;
            EXPECT_TRUE(valid_name_field(r.lessons.names[i], name_bytes)) << w.what;
        }
    }
    EXPECT_STREQ(parse_catalogue(counted("2", entry("1hf", "a") + entry("j]", "b"))).lessons.titles[0], "1hf");
}

TEST(Header, WhatIsKeptOfAHeader)
{
    std::string title = field("hfjk", title_bytes);
    struct row {
        std::string what, bytes;
        int announced, pages;
    } rows[] = {
        {"lines of their own", "2\r\n" + title + " 10 20\r\n" + title + "\t-5   7\n", 2, 2},
        {"ends after a page", " 3 " + title + " 1 2 " + title.substr(0, 9), 3, 1},
        {"a marker cut", " 2 " + title + " 1 ", 2, 0},
        {"a marker that does not parse", "2\n" + title + " x y\n", 2, 0},
        {"no count", "not a count", 0, 0},
        {"a negative count", "-4\n", 0, 0},
        {"empty", "", 0, 0},
        {"a title without its zero byte", "1\n" + std::string(20, 'h') + " 5 5\n", 1, 1},
    };
    for (const row& w : rows) {
        header h = parse_header(w.bytes);
        EXPECT_EQ(h.announced, w.announced) << w.what;
        EXPECT_EQ(static_cast<int>(h.pages.size()), w.pages) << w.what;
        for (const page_entry& p : h.pages) EXPECT_EQ(p.title[title_bytes - 1], 0) << w.what;
    }
    header h = parse_header(rows[0].bytes);
    EXPECT_EQ(h.pages[1].x, -5);
    EXPECT_EQ(h.pages[1].y, 7);
    EXPECT_EQ(parse_header(header_bytes(h.pages)).pages.size(), 2u);
    EXPECT_EQ(header_bytes(h.pages), " 2 " + title + " 10 20 " + title + " -5 7 ");
}

TEST(Body, PagesEndAtTheFirstEndRecord)
{
    // A title of one character is read as a title all the same; a page the
    // file ends inside ends there; a cut record is not read.
    std::string b =
        record("h") + record("s'v") + end_record + record("hf") + record("xy") + record("hf") + std::string(31, 'j');
    body d = parse_body(b + "abc");
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].text, (page{"h", {"s'v"}}));
    EXPECT_TRUE(d.pages[0].ended);
    EXPECT_EQ(d.pages[0].records, 3u);
    EXPECT_EQ(d.pages[1].text, (page{"hf", {"xy", "hf", std::string(30, 'j')}}));
    EXPECT_FALSE(d.pages[1].ended);
    EXPECT_EQ(d.unended_records, std::vector<std::size_t>{6});
    EXPECT_EQ(d.tail_bytes, 3u);
    EXPECT_EQ(page_records(b, d.pages[0]), record("h") + record("s'v") + end_record);
    // Written and read again: the same pages; an empty line keeps its page.
    std::vector<page> pages = {{"hf", {"", "s'v"}}, {"", {}}};
    std::vector<body_page> again = parse_body(body_bytes(pages)).pages;
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].text, pages[0]);
    EXPECT_EQ(again[1].text, pages[1]);
}

// Each header page opens its own text, whichever file an edit replaced
// last: a removal replaces the header first, an addition the body first.
TEST(Pairing, EachListedPageOpensItsOwnText)
{
    auto headers = [](std::vector<std::string> titles) {
        std::vector<page_entry> out;
        for (const std::string& t : titles) {
            page_entry p;
            std::memcpy(p.title, field(t, title_bytes).data(), title_bytes);
            p.title[title_bytes - 1] = 0;
            out.push_back(p);
        }
        return out;
    };
    auto bodies = [](std::vector<std::string> titles) {
        std::vector<page> pages;
        for (const std::string& t : titles) pages.push_back({t, {t + "-text"}});
        return parse_body(body_bytes(pages)).pages;
    };
    struct row {
        std::string what;
        std::vector<std::string> header, body;
        std::vector<int> body_of;
    } rows[] = {
        {"files that agree", {"A", "B", "C"}, {"A", "B", "C"}, {0, 1, 2}},
        {"agreeing counts pair by place", {"A", "B"}, {"X", "Y"}, {0, 1}},
        {"first removed, body not yet", {"B", "C"}, {"A", "B", "C"}, {1, 2}},
        {"middle removed, body not yet", {"A", "C"}, {"A", "B", "C"}, {0, 2}},
        {"page added, header not yet", {"A", "B"}, {"A", "B", "C"}, {0, 1}},
        {"body lacks a page", {"A", "B", "C"}, {"A", "C"}, {0, -1, 1}},
        {"titles of 19 characters", {std::string(19, 'h'), "B"}, {"Z", std::string(25, 'h'), "B"}, {1, 2}},
        {"titles unlike, by place", {"A", "B"}, {"X", "Y", "Z"}, {0, 1}},
        {"no body", {"A"}, {}, {-1}},
    };
    for (const row& w : rows) {
        std::vector<body_page> b = bodies(w.body);
        EXPECT_EQ(pair_pages(headers(w.header), b), w.body_of) << w.what;
    }
}

} // namespace
