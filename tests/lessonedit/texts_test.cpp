// The editor's texts are the Arabic they were written from, and the
// characters each field takes.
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

std::string layout_of(const char* arabic_text)
{
    std::string out, error;
    EXPECT_TRUE(layout::to_layout(arabic_text, out, &error)) << error;
    return out;
}

TEST(Texts, ReadAsTheirArabic)
{
    struct row {
        const char* text;
        const char* reads;
    } rows[] = {
        {editor_title, "محرر الدروس"},
        {editor_entries[0], "صفحات درس"},
        {editor_entries[1], "الفهرس"},
        {pages_description[0], "إضافة صفحة إلى درس أو حذف صفحة منه"},
        {pages_description[1], "للصفحة عنوان ونص وعلامة على الخريطة"},
        {catalogue_description[0], "إضافة درس إلى الفهرس أو حذف درس منه"},
        {catalogue_description[1], "يضم الفهرس اثني عشر درسا على الأكثر"},
        {catalogue_description[2], "ولكل درس عنوان واسم ملف لاتيني"},
        {catalogue_description[3], "من حرف إلى ثمانية أحرف أو أرقام"},
        {catalogue_description[4], "احفظ الفهرس قبل أن تخرج منه"},
        {catalogue_description[5], "وإلا ضاعت التغييرات كلها"},
        {catalogue_description[6], "وتظهر الدروس في برنامج التاريخ"},
        {footer_text, "اختر بالأسهم ثم اضغط      أو     للخروج"},
        {catalogue_title, "فهرس الدروس المضافة"},
        {command_labels[0], "إضافة درس"},
        {command_labels[1], "حذف درس"},
        {command_labels[2], "حفظ الفهرس"},
        {command_labels[3], "خروج"},
        {full_message[0], "الفهرس ممتلئ: فيه اثنا عشر درسا"},
        {full_message[1], "احذف درسا قبل أن تضيف غيره واضغط أي مفتاح"},
        {field_labels[0], "عنوان الدرس:"},
        {field_labels[1], "اسم الملف:"},
        {empty_message[0], "الفهرس فارغ: لا درس فيه لتحذفه"},
        {empty_message[1], "اضغط أي مفتاح للعودة"},
        {remove_prompt, "اختر الدرس بالأسهم واضغط الإدخال لحذفه"},
        {page_entries[0], "إضافة صفحة"},
        {page_entries[1], "حذف صفحة"},
        {add_page_description[0], "تضاف الصفحة في آخر الدرس"},
        {add_page_description[1], "اكتب اسم ملف الدرس ثم عنوان الصفحة"},
        {add_page_description[2], "ثم نص الصفحة: ستة عشر سطرا على"},
        {add_page_description[3], "الأكثر وثلاثون حرفا في كل سطر"},
        {add_page_description[4], "ثم حرك العلامة على الخريطة إلى"},
        {add_page_description[5], "المكان الذي تتحدث عنه الصفحة"},
        {add_page_description[6], "والدرس الجديد يبدأ بصفحته الأولى"},
        {remove_page_description[0], "اكتب اسم ملف الدرس"},
        {remove_page_description[1], "ثم اختر الصفحة بالأسهم"},
        {remove_page_description[2], "واضغط الإدخال لحذفها"},
        {remove_page_description[3], "أو الخروج للعودة دون حذف"},
        {lesson_name_prompt, "اسم ملف الدرس:"},
        {page_title_prompt, "عنوان الصفحة:"},
        {text_instructions[0], "نص الصفحة"},
        {text_instructions[1], "ـــــــــ"},
        {text_instructions[2], "اكتب سطرا بعد سطر"},
        {text_instructions[3], "اضغط"},
        {text_instructions[4], "للسطر التالي"},
        {text_instructions[5], "ولإنهاء النص اضغط"},
        {marker_instructions[0], "حرك العلامة بالأسهم إلى مكان الصفحة ثم اضغط"},
        {marker_instructions[1], "لتثبيتها في مكانها"},
        {marker_instructions[2], "وهذه العلامة تومض في الدرس عند عرض الصفحة"},
        {lesson_full_message[0], "في هذا الدرس إحدى عشرة صفحة"},
        {lesson_full_message[1], "ولا مكان لغيرها. اضغط أي مفتاح"},
        {line_placeholder, "     "},
    };
    for (const row& w : rows) EXPECT_EQ(w.text, layout_of(w.reads)) << w.reads;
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
    EXPECT_EQ(accepted, 56);
    for (char c : toolkit::letter_table) EXPECT_TRUE(layout_key(static_cast<unsigned char>(c))) << c;
    for (int c : {8, 13, 27}) EXPECT_TRUE(layout_key(c));
}

TEST(Texts, FileNameFieldTakesSixtyFourCharacters)
{
    std::string taken;
    for (int c = 1; c < 256; ++c)
        if (file_name_char(c)) taken += static_cast<char>(c);
    EXPECT_EQ(taken, "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    for (const char* good : {"a", "Rome_1", "a-b", "12345678"}) EXPECT_TRUE(valid_lesson_name(good)) << good;
    for (const char* bad : {"", "123456789", "../x", "a.b", "a b", "/etc", "\xC3\xA9"})
        EXPECT_FALSE(valid_lesson_name(bad)) << bad;
}

#ifdef TELLORA_HAVE_DISPLAY
// A host with an Arabic keyboard sends Arabic letters; the display turns
// each into the key it sits on, which the layout-text field takes.
TEST(Texts, ArabicTypedOnTheHostReachesTheLayoutTextField)
{
    for (const layout::key_text& k : layout::key_texts) {
        if (static_cast<unsigned char>(k.utf8[0]) < 0x80 || (k.key >= '0' && k.key <= '9')) continue; // typed as ASCII
        pc::keystroke out[4];
        int n = display::keys_for_text(k.utf8, out, 4);
        ASSERT_EQ(n, 1) << k.key;
        EXPECT_EQ(out[0].ch, static_cast<unsigned char>(k.key)) << k.key;
        EXPECT_TRUE(layout_key(out[0].ch)) << k.key;
    }
    // Alef maksura has a key of its own, which the field writes as yeh.
    pc::keystroke out[4];
    ASSERT_EQ(display::keys_for_text("\u0649", out, 4), 1);
    EXPECT_EQ(out[0].ch, 'n');
}
#endif

} // namespace
