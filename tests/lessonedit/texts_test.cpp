// The row numbers of the catalogue, and the characters each field takes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lessonedit/input.h"
#include "lessonedit/texts.h"
#include "toolkit/letters.h"
#include "tools/layout/layout_text.h"
#ifdef TELLORA_HAVE_DISPLAY
#include "display/keymap.h"
#endif

using namespace lessonedit;

namespace {

std::string arabic(const char* layout_text)
{
    std::string out, error;
    EXPECT_TRUE(layout::from_layout(layout_text, out, layout::digit_style::arabic_indic, &error)) << error;
    return out;
}

TEST(Texts, RowNumbersReadLeftToRight)
{
    EXPECT_EQ(arabic(row_numbers[0]), "١");
    EXPECT_EQ(arabic(row_numbers[8]), "٩");
    EXPECT_EQ(arabic(row_numbers[9]), "١٠");
    EXPECT_EQ(arabic(row_numbers[10]), "١١");
    EXPECT_EQ(arabic(row_numbers[11]), "١٢");
}

TEST(Texts, LayoutTextFieldTakesTheLetterTableWithBackspaceEnterAndEsc)
{
    int accepted = 0;
    for (int c = 1; c < 256; ++c) accepted += layout_key(c);
    EXPECT_EQ(accepted, 57);
    for (char c : toolkit::letter_table) EXPECT_TRUE(layout_key(static_cast<unsigned char>(c))) << c;
    for (int c : {8, 13, 27}) EXPECT_TRUE(layout_key(c));
}

#ifdef TELLORA_HAVE_DISPLAY
// A host with an Arabic keyboard sends Arabic letters; the display turns
// each into the key it sits on, which the layout-text field takes.
TEST(Texts, ArabicTypedOnTheHostReachesTheLayoutTextField)
{
    for (const toolkit::letter& k : toolkit::letters) {
        if (static_cast<unsigned char>(k.utf8[0]) < 0x80 || (k.key >= '0' && k.key <= '9')) continue; // typed as ASCII
        pc::keystroke out[4];
        int n = display::keys_for_text(k.utf8, out, 4);
        ASSERT_EQ(n, 1) << k.key;
        EXPECT_EQ(out[0].ch, static_cast<unsigned char>(k.key)) << k.key;
        EXPECT_TRUE(layout_key(out[0].ch)) << k.key;
    }
}
#endif

} // namespace
