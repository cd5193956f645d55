// Reading and writing the catalogue and a lesson's files in memory: the
// formats the history module reads, and what the editor makes of files
// that do not agree.
#include <gtest/gtest.h>

#include "lessonedit/catalogue.h"
#include "lessonedit/lesson_files.h"
#include "tests/lessonedit/editor_run.h"

using namespace lessonedit;

namespace {

TEST(CatalogueFile, ReadsAndWritesTheCountAndRecords)
{
    std::string bytes = edittest::catalogue({{"hgHvhqd", "lands"}, {"hgtjp", "conquest"}});
    lesson_catalogue c = parse_catalogue(bytes);
    ASSERT_EQ(c.count, 2);
    EXPECT_STREQ(c.titles[1], "hgtjp");
    EXPECT_STREQ(c.names[0], "lands");
    EXPECT_EQ(catalogue_bytes(c), bytes);
}

TEST(CatalogueFile, KeepsToTheRecordsPresentAndTwelveAtMost)
{
    struct row {
        std::string bytes;
        int count;
    } rows[] = {
        {"", 0},
        {"0", 0},
        {"  \n2" + std::string(66, 'a'), 2},       // white space before the count
        {"3" + std::string(66, 'a'), 2},           // fewer records than the count
        {"-1" + std::string(33, 'a'), 0},          // a negative count
        {"40" + std::string(33 * 14, 'a'), 12},    // more than twelve
        {"x1" + std::string(33, 'a'), 0},          // no number
        {"99999" + std::string(33 * 12, 'a'), 12}, // many digits, all of them the count's
    };
    for (const row& w : rows) {
        lesson_catalogue c = parse_catalogue(w.bytes);
        EXPECT_EQ(c.count, w.count) << w.bytes.substr(0, 4);
        // Fields without their zero byte are ended inside them.
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(c.titles[i][0], 'a') << w.bytes.substr(0, 4);
            EXPECT_EQ(c.titles[i][19], 0);
            EXPECT_EQ(c.names[i][12], 0);
        }
    }
}

TEST(LessonFiles, HeaderAndBodyRoundTrip)
{
    std::vector<edittest::page> pages = {{"hgH,gn", 100, 50, {"s'v", "     "}}, {"hgehkdm", -1, -1, {}}};
    std::vector<page_entry> entries = parse_header(edittest::header(pages));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[1].title, "hgehkdm");
    EXPECT_EQ(entries[0].x, 100);
    EXPECT_EQ(entries[1].y, -1);
    EXPECT_EQ(header_bytes(entries), edittest::header(pages));
    std::vector<std::string> groups = parse_body(edittest::body(pages));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 4u * record_bytes);
    EXPECT_EQ(body_bytes(groups), edittest::body(pages));
}

TEST(LessonFiles, HeadersAreReadAsTheHistoryModuleReadsThem)
{
    std::string title(20, '\0');
    title.replace(0, 4, "hfjk");
    // The count on a line of its own, each page on its own line.
    std::vector<page_entry> p = parse_header("2\r\n" + title + " 10 20\r\n" + title + "\t-5   7\n");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].x, -5);
    EXPECT_EQ(p[1].y, 7);
    // A header that ends early lists the pages it holds.
    EXPECT_EQ(parse_header(" 3 " + title + " 1 2 " + title.substr(0, 9)).size(), 1u);
    EXPECT_EQ(parse_header(" 2 " + title + " 1 ").size(), 0u);
    EXPECT_EQ(parse_header("").size(), 0u);
}

TEST(LessonFiles, BodyGroupsEndAtTheFirstEndRecord)
{
    using edittest::record;
    // A title of one character is read as a title all the same; a group
    // that the file ends inside, and a cut record, are no page.
    std::string b =
        record("h") + record("s'v") + edittest::end_record + record("hf") + record("x") + record("hf") + record("j]");
    std::vector<std::string> g = parse_body(b + "abc");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0], record("h") + record("s'v") + edittest::end_record);
    EXPECT_EQ(g[1], record("hf") + record("x"));
}

TEST(LessonFiles, TheBodyIsMatchedToTheHeader)
{
    lesson l;
    l.pages = parse_header(edittest::header({{"hf", 1, 2, {}}, {"j]", 3, 4, {}}}));
    l.groups = parse_body(edittest::body({{"hf", 1, 2, {"s'v"}}}));
    match_body(l);
    ASSERT_EQ(l.groups.size(), 2u);
    EXPECT_EQ(l.groups[1], edittest::record("j]") + edittest::end_record);
    l.pages.pop_back();
    match_body(l);
    EXPECT_EQ(l.groups.size(), 1u);
}

} // namespace
