// The lesson compiler: line breaking, substitutions, digits, refusals, and
// the source form that the decompiler writes.
#include "tools/lessons/body_file.h"
#include "tools/lessons/lesson_source.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lessons::compile_source;

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(LessonSource, ParagraphsAreBrokenAtSpaces)
{
    // "الرسالة" is 7 characters: four fit a line of 30 (4 x 7 + 3 spaces = 31
    // does not, three do: 23).
    auto c = compile_source("= \u0627\u0644\u0631\u0633\u0627\u0644\u0629\n" +
                            repeat("\u0627\u0644\u0631\u0633\u0627\u0644\u0629 ", 7) + "\n");
    ASSERT_TRUE(c.errors.empty());
    ASSERT_EQ(c.pages.size(), 1u);
    EXPECT_EQ(c.pages[0].title, "hgvshgm");
    EXPECT_EQ(c.pages[0].lines,
              (std::vector<std::string>{"hgvshgm hgvshgm hgvshgm", "hgvshgm hgvshgm hgvshgm", "hgvshgm"}));
}

TEST(LessonSource, NoLineOfOneCharacterAndNoLineStartingWithAMark)
{
    // Three words of 7 and a last word "و": the last line takes the word before it.
    std::string word = "\u0627\u0644\u0631\u0633\u0627\u0644\u0629 ";
    auto c = compile_source("= \u0628\u062F\u0631\n" + repeat(word, 4) + "\u0648\n");
    ASSERT_TRUE(c.errors.empty());
    EXPECT_EQ(c.pages[0].lines, (std::vector<std::string>{"hgvshgm hgvshgm hgvshgm", "hgvshgm ,"}));

    // A colon joined to a word is set off from it, a full stop stands next
    // to its word (a space before it goes), and each is kept with its word:
    // "الرسول" fills the line to 30, and its full stop goes with it.
    c = compile_source("= \u0628\u062F\u0631\n" + repeat(word, 3) +
                       "\u0627\u0644\u0631\u0633\u0648\u0644.\n\u0628\u062F\u0631: \u0628\u062F\u0631 .\n");
    ASSERT_TRUE(c.errors.empty());
    EXPECT_EQ(c.pages[0].lines, (std::vector<std::string>{"hgvshgm hgvshgm hgvshgm", "hgvs,g>", "f]v : f]v>"}));
}

TEST(LessonSource, NumbersAreStoredInDrawingOrder)
{
    // draw_text draws right to left, so 622 is stored as "226" and reads 622.
    auto c = compile_source("= \u0628\u062F\u0631\n\u0633\u0646\u0629 622 \u0645 \u0648\u0633\u0646\u0629 "
                            "\u0661\u0664\u0665\u0660 \u0648 2.5\n");
    ASSERT_TRUE(c.errors.empty());
    EXPECT_EQ(c.pages[0].lines, std::vector<std::string>{"skm 226 l ,skm 0541 , 5>2"});
    EXPECT_EQ(lessons::page_source(c.pages),
              "= \u0628\u062F\u0631\n\u0633\u0646\u0629 \u0666\u0662\u0662 \u0645 \u0648\u0633\u0646\u0629 "
              "\u0661\u0664\u0665\u0660 \u0648 \u0662\u066B\u0665\n");

    // "هـ" and "م" stay on the line of their year.
    c = compile_source("= \u0628\u062F\u0631\n" + repeat("\u0627\u0644\u0631\u0633\u0627\u0644\u0629 ", 3) +
                       "1234 \u0647\u0640\n");
    ASSERT_TRUE(c.errors.empty());
    EXPECT_EQ(c.pages[0].lines, (std::vector<std::string>{"hgvshgm hgvshgm hgvshgm", "4321 iJ"}));
}

TEST(LessonSource, NoBreakSpacesKeepWordsOnOneLine)
{
    // Three words of 7 and "عبد الله": with a space the line breaks between
    // the two words of the name, with a no-break space the name moves to the
    // next line whole and is shown with a plain space.
    std::string three = repeat("\u0627\u0644\u0631\u0633\u0627\u0644\u0629 ", 3);
    auto c = compile_source("= \u0628\u062F\u0631\n" + three + "\u0639\u0628\u062F \u0627\u0644\u0644\u0647\n");
    ASSERT_TRUE(c.errors.empty());
    EXPECT_EQ(c.pages[0].lines, (std::vector<std::string>{"hgvshgm hgvshgm hgvshgm uf]", "hggi"}));
    c = compile_source("= \u0628\u062F\u0631\n" + three + "\u0639\u0628\u062F\u00A0\u0627\u0644\u0644\u0647\n");
    ASSERT_TRUE(c.errors.empty());
    EXPECT_EQ(c.pages[0].lines, (std::vector<std::string>{"hgvshgm hgvshgm hgvshgm", "uf] hggi"}));

    // A year joined to its word keeps its drawing order; a no-break space
    // beside a space joins nothing; in a title it is a space.
    c = compile_source("= \u0628\u062F\u0631\u00A0\u0628\u062F\u0631\n" + three +
                       "\u0633\u0646\u0629\u00A0622 \u0645 \u00A0\u0628\u062F\u0631\n");
    ASSERT_TRUE(c.errors.empty());
    EXPECT_EQ(c.pages[0].title, "f]v f]v");
    EXPECT_EQ(c.pages[0].lines, (std::vector<std::string>{"hgvshgm hgvshgm hgvshgm", "skm 226 l f]v"}));

    // A joined run longer than a line cannot be placed and is refused.
    c = compile_source("= \u0628\u062F\u0631\n" + repeat("\u0627\u0644\u0631\u0633\u0627\u0644\u0629\u00A0", 3) +
                       "\u0627\u0644\u0631\u0633\u0627\u0644\u0629\n");
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(c.errors[0].line, 2);
    EXPECT_NE(c.errors[0].message.find("joined words"), std::string::npos) << c.errors[0].message;
    EXPECT_NE(c.errors[0].message.find("31 characters"), std::string::npos) << c.errors[0].message;
}

TEST(LessonSource, LettersOutsideTheTableAreReplacedWithAWarning)
{
    // "على" with alef maksura, and "مَكَّة" with vowels and shadda; teh marbuta stays.
    auto c = compile_source("= \u0628\u062F\u0631\n\u0639\u0644\u0649 \u0645\u064E\u0643\u064E\u0651\u0629\n");
    ASSERT_TRUE(c.errors.empty());
    EXPECT_EQ(c.pages[0].lines, std::vector<std::string>{"ugd l;m"});
    ASSERT_EQ(c.warnings.size(), 3u);
    for (const auto& w : c.warnings) EXPECT_EQ(w.line, 2);
    EXPECT_NE(c.warnings[0].message.find("alef maksura"), std::string::npos);
}

TEST(LessonSource, RefusalsNameTheLine)
{
    std::string long_word = repeat("\u0628", 31);
    std::string seventeen;
    for (int i = 0; i < 17; ++i) seventeen += "\u0628\u062F\u0631\n";
    struct refusal {
        std::string source;
        int line;
        const char* says;
    } refusals[] = {
        {"# a comment\n\u0628\u062F\u0631\n= \u0628\u062F\u0631\n", 2, "without a title"},
        {"= \u0628\u062F\u0631\n\u0628\u062F\u0631\n=\n\u0628\u062F\u0631\n", 3, "without a title"},
        {"= " + repeat("\u0628\u062F\u0631 ", 8) + "\n", 1, "title"},
        {"= \u0628\n", 1, "one character"},
        {"= \u0628\u062F\u0631\n\u0628\u062F\u0631 " + long_word + "\n", 2, "cannot fit"},
        {"= \u0628\u062F\u0631\n\u0648\n", 2, "one character"},
        {"= \u0628\u062F\u0631\n\u0628\u062F\u0631\u061F\n", 2, "no key"}, // the question mark has no glyph
        {"= \u0628\u062F\u0631\n" + seventeen, 18, "17 lines"},
    };
    for (const refusal& r : refusals) {
        auto c = compile_source(r.source);
        ASSERT_EQ(c.errors.size(), 1u) << r.source;
        EXPECT_EQ(c.errors[0].line, r.line) << r.source;
        EXPECT_NE(c.errors[0].message.find(r.says), std::string::npos) << c.errors[0].message;
    }
    // Sixteen lines, and empty lines among them, are still a page.
    auto c = compile_source("= \u0628\u062F\u0631\n~\n" + seventeen.substr(0, seventeen.size() - 14) + "\n");
    EXPECT_TRUE(c.errors.empty());
    ASSERT_EQ(c.pages[0].lines.size(), 16u);
    EXPECT_EQ(c.pages[0].lines[0], "");
}

TEST(LessonSource, DecompiledSourceCompilesToTheSameBody)
{
    auto c =
        compile_source("# lesson\n= \u0628\u062F\u0631\n\n" + repeat("\u0627\u0644\u0631\u0633\u0627\u0644\u0629 ", 9) +
                       "\n~\n\u0633\u0646\u0629 2 \u0647\u0640\n= \u0645\u0643\u0629\n");
    ASSERT_TRUE(c.errors.empty());
    std::string body = lessons::encode_body(c.pages);
    auto again = compile_source(lessons::page_source(c.pages));
    ASSERT_TRUE(again.errors.empty());
    EXPECT_EQ(lessons::encode_body(again.pages), body);
}

TEST(LessonSource, UnreadableBytesAreMarked)
{
    int unreadable = 0;
    std::string text = lessons::page_source({{"f]v", {"f\x01]v", "  "}}}, &unreadable);
    EXPECT_EQ(unreadable, 1);
    EXPECT_EQ(text, "= \u0628\u062F\u0631\n\u0628\uFFFD\u062F\u0631\n~\n");
}

} // namespace
