// Every layout text in the programs' code carries its Arabic in a comment on
// the same line, so that a reader can grep a screen's title and land on its
// code. This test decodes each glossed literal and compares it with its
// gloss, and finds the literals handed to draw_text that have none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fonts/source_literals.h"
#include "tools/layout/layout_text.h"

namespace {

using namespace source_literals;

// Trims, collapses runs of spaces and folds Arabic-Indic digits to Western.
std::string normal(std::string s)
{
    std::string folded;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0xD9 && i + 1 < s.size()) {
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0xA0 && d <= 0xA9) {
                folded += static_cast<char>('0' + (d - 0xA0));
                ++i;
                continue;
            }
        }
        folded += s[i];
    }
    std::string out;
    for (char c : folded) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The gloss: the comment less an English note in parentheses at its end.
std::string gloss_of(const std::string& comment)
{
    std::string g = normal(comment);
    if (!g.empty() && g.back() == ')') {
        std::size_t open = g.rfind('(');
        if (open != std::string::npos && !has_arabic(g.substr(open))) g = normal(g.substr(0, open));
    }
    return g;
}

// The line hands a string literal to draw_text.
bool draws_literal(const std::string& text)
{
    for (std::size_t at = text.find("draw_text"); at != std::string::npos; at = text.find("draw_text", at + 1)) {
        std::size_t i = at + 9;
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size() || text[i] != '(') continue;
        for (++i; i < text.size() && text[i] == ' '; ++i) {
        }
        if (i < text.size() && text[i] == '"') return true;
    }
    return false;
}

TEST(Glosses, EachGlossIsWhatItsLayoutTextReads)
{
    int glossed = 0;
    for (const source_line& l : program_sources(TELLORA_SOURCE_ROOT)) {
        if (l.literals.empty() || !has_arabic(l.comment)) continue;
        std::string arabic, error;
        ASSERT_TRUE(layout::from_layout(l.literals.front(), arabic, layout::digit_style::western, &error))
            << l.file << ":" << l.number << ": " << error;
        EXPECT_EQ(normal(arabic), gloss_of(l.comment)) << l.file << ":" << l.number;
        ++glossed;
    }
    EXPECT_GT(glossed, 0);
}

TEST(Glosses, StandOnTheLineOfTheirLiteral)
{
    // A gloss after code that holds no literal has lost its text (a line
    // break moved one away from the other).
    for (const source_line& l : program_sources(TELLORA_SOURCE_ROOT)) {
        if (!l.literals.empty() || !has_arabic(l.comment)) continue;
        std::string code = l.text.substr(0, l.text.find("//"));
        bool only_comment = code.find_first_not_of(" \t") == std::string::npos;
        EXPECT_TRUE(only_comment) << l.file << ":" << l.number << " glosses no literal";
    }
}

TEST(Glosses, EveryLiteralDrawnAsLayoutTextHasOne)
{
    for (const source_line& l : program_sources(TELLORA_SOURCE_ROOT)) {
        if (!draws_literal(l.text)) continue;
        EXPECT_TRUE(has_arabic(l.comment)) << l.file << ":" << l.number << " draws a layout text without its gloss";
    }
}

TEST(Glosses, NoLetterJoinsAColonAndNoSpaceComesBeforeAFullStop)
{
    // draw_text joins a letter to any character after it but a space or a
    // full stop, so a letter right before ':' would be drawn in a joining
    // form ("الدرسـ:"): the texts put a space between. A full stop stands
    // next to the word it ends ("قريش."), not a space apart; a run of spaces
    // before it is the place of a number drawn there.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (const source_line& l : program_sources(TELLORA_SOURCE_ROOT)) {
        if (l.literals.empty() || !has_arabic(l.comment)) continue;
        const std::string& t = l.literals.front();
        for (std::size_t i = 1; i < t.size(); ++i) {
            char before = t[i - 1];
            if (t[i] == ':' && before != ' ' && !digit(before))
                ADD_FAILURE() << l.file << ":" << l.number << ": a letter joins the ':' of \"" << t << "\"";
            if (t[i] == '>' && before == ' ' && i >= 2 && t[i - 2] != ' ' && !digit(t[i - 2]))
                ADD_FAILURE() << l.file << ":" << l.number << ": a space before the full stop of \"" << t << "\"";
        }
    }
}

} // namespace
