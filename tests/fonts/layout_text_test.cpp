// The layout-text converter against every layout text of the suite, and
// the rules for numbers, lam-alef and characters without a key.
#include "toolkit/letters.h"
#include "tools/layout/layout_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct text_pair {
    std::string layout, unicode;
    int line;
};

std::vector<text_pair> read_texts()
{
    std::vector<text_pair> texts;
    std::ifstream in(TELLORA_TEST_DIR "/layout_texts.tsv");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "line " << n << " has no tab";
            continue;
        }
        texts.push_back({line.substr(0, tab), line.substr(tab + 1), n});
    }
    return texts;
}

TEST(LayoutText, EveryStoredTextConvertsBothWays)
{
    auto texts = read_texts();
    ASSERT_GT(texts.size(), 250u);
    for (const auto& t : texts) {
        std::string out, error;
        ASSERT_TRUE(layout::from_layout(t.layout, out, layout::digit_style::arabic_indic, &error))
            << "line " << t.line << ": " << error;
        EXPECT_EQ(out, t.unicode) << "line " << t.line;
        ASSERT_TRUE(layout::to_layout(t.unicode, out, &error)) << "line " << t.line << ": " << error;
        EXPECT_EQ(out, t.layout) << "line " << t.line;
    }
}

// The display's letter keys are made from the letter table; the committed
// file is what letter-keys writes today.
TEST(LayoutText, DisplayKeyTableIsMadeFromTheLetterTable)
{
    std::ifstream in(std::string(TELLORA_SOURCE_ROOT) + "/display/arabic_letter_keys.inc", std::ios::binary);
    ASSERT_TRUE(in) << "display/arabic_letter_keys.inc";
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(committed.str(), layout::display_key_table()) << "run ./run data";
}

TEST(LayoutText, ToLayoutCases)
{
    struct {
        const char* unicode;
        const char* layout;
    } cases[] = {
        {"جغرافية العالم العربي", "[yvhtdm hguhgl hguvfd"},
        {"موريتانيا", "l,vdjhkdh"},
        {"لا لأ لآ لإ", "b G B T"},
        {"عامي 1980 و 2000", "uhld 0891 , 0002"}, // Western digits
        {"١٢٫٥", "5>21"},                         // decimal separator
        {"12.5.", "5>21>"},                       // a full stop after a number
        {"۱۰", "01"},                             // extended Arabic-Indic digits
        {"الصغرى", "hgwyvn"},                     // alef maksura
        {"علي على", "ugd ugn"},                   // the name Ali and the preposition
        {"تـاريـخ", "jJhvdJo"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string out, error;
        EXPECT_TRUE(layout::to_layout(c.unicode, out, &error)) << c.unicode << ": " << error;
        EXPECT_EQ(out, c.layout) << c.unicode;
    }
}

TEST(LayoutText, FromLayoutDigitStyles)
{
    std::string out;
    ASSERT_TRUE(layout::from_layout("5>21 >", out));
    EXPECT_EQ(out, "١٢٫٥ .");
    ASSERT_TRUE(layout::from_layout("5>21 >", out, layout::digit_style::western));
    EXPECT_EQ(out, "12٫5 .");
}

TEST(LayoutText, RejectsWhatHasNoKey)
{
    std::string out, error;
    EXPECT_FALSE(layout::to_layout("مَرحبا", out, &error)); // a fatha
    EXPECT_NE(error.find("U+064E"), std::string::npos) << error;
    EXPECT_FALSE(layout::to_layout("Tellora", out, &error));
    EXPECT_FALSE(layout::to_layout("\xD8", out, &error)); // cut UTF-8 sequence
    EXPECT_FALSE(layout::from_layout("hgK", out, layout::digit_style::arabic_indic, &error));
    EXPECT_NE(error.find("0x4B"), std::string::npos) << error;
}

} // namespace
