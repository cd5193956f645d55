#include "geography/facts.h"

#include <cstdio>

#include "geography/countries.h"
#include "geography/menu.h"
#include "geography/sheet_parts.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/outline.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"

namespace geography {

using namespace toolkit;

namespace {

constexpr const char* quesmark_title = "lug,lhj uhlm uk";     // معلومات عامة عن
constexpr const char* capital_label = "hguhwlm :";            // العاصمة :
constexpr const char* area_label = "hglshpm :         ;l";    // المساحة :         كم
constexpr const char* government_label = "k/hl hgp;l :";      // نظام الحكم :
constexpr const char* independence_label = "jhvdo hbsjrbg :"; // تاريخ الاستقلال :
constexpr const char* borders_label = "hgp],] :";             // الحدود :

constexpr const char* tree_title = "hgl,hv] hbrjwh]dm td"; // الموارد الاقتصادية في
constexpr const char* none_text = "b d,[]";                // لا يوجد
constexpr const char* oil_unit = "lgd,k 'k sk,dh";         // مليون طن سنويا
// Kuwait's and Iraq's output is that of 1989, the last year before the war.
constexpr const char* oil_unit_1989 = "lgd,k 'k uhl 9891"; // مليون طن عام ١٩٨٩
constexpr const char* tree_labels[5] = {
    "hTkjh[ lk hgfjv,g :", // الإنتاج من البترول :
    "Hil hgl.v,uhj :",     // أهم المزروعات :
    "Hil hgluh]k :",       // أهم المعادن :
    "Hil hgwh]vhj :",      // أهم الصادرات :
    "Hil hg,hv]hj :",      // أهم الواردات :
};
constexpr int tree_text_x[4] = {390, 410, 410, 410};

// An absent text draws nothing.
void text_at(const char* text, int x, int y)
{
    if (text) draw_text(text, x, y, toolkit::big_font, pc::XOR_PUT);
}

// Yellow screen in a white frame, the map moved to the right half, the
// picture at the left, and the title band with its rules.
void begin_sheet(const char* picture, float scale_x, float scale_y)
{
    mouse_hide();
    {
        glyph_borrow map_copy;
        cut_country_map();
        pc::cleardevice();
        draw_screen_frame();
        pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
        pc::floodfill(10, 10, pc::WHITE);
        paste_country_map(390, 35);
    }
    draw_f1_hint();

    outline_scale_x = scale_x;
    outline_scale_y = scale_y;
    outline_origin_x = 50;
    outline_origin_y = 25;
    pc::setcolor(pc::BLACK);
    // The picture keeps to the sheet's left part, above its rule.
    load_outline(picture, {6, 4, 307, 188});
}

// The title band, and the rules between the picture, the map and the facts.
void draw_sheet_rules()
{
    draw_title_band();
    pc::line(6, 189, 634, 189);
    pc::line(308, 189, 308, 31);
}

void number_at(const char* format, long value, int x, int y)
{
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    draw_number(text, x, y, 1);
}

} // namespace

std::string oil_text(std::int32_t hundredths)
{
    // One decimal, or two where the figure has them (a field of a few
    // thousand tonnes would otherwise show as none).
    char text[24];
    if (hundredths % 10 == 0)
        std::snprintf(text, sizeof text, "%ld.%ld", static_cast<long>(hundredths / 100),
                      static_cast<long>(hundredths / 10 % 10));
    else
        std::snprintf(text, sizeof text, "%ld.%02ld", static_cast<long>(hundredths / 100),
                      static_cast<long>(hundredths % 100));
    return text;
}

void show_general_sheet(int c)
{
    if (!valid_country(c)) return;
    const general_sheet_row& row = general_sheet_of(c);
    begin_sheet("quesmark.dat", 2.6f, 1.9f);
    fill_outline(30, 15, pc::LIGHTGREEN, pc::BLACK, pc::SOLID_FILL);
    fill_outline(30, 70, pc::GREEN, pc::BLACK, pc::SOLID_FILL);
    draw_sheet_rules();

    draw_text(quesmark_title, 500, 6, toolkit::big_font, pc::XOR_PUT);
    draw_text(country_names[c], 266, 6, toolkit::big_font, pc::XOR_PUT);
    draw_text(capital_label, 620, 195, toolkit::big_font, pc::XOR_PUT);
    draw_text(area_label, 270, 195, toolkit::big_font, pc::XOR_PUT);
    draw_digits("2", 13, 195, 1);
    draw_text(government_label, 620, 220, toolkit::big_font, pc::XOR_PUT);
    draw_text(independence_label, 620, 245, toolkit::big_font, pc::XOR_PUT);
    draw_text(borders_label, 620, 270, toolkit::big_font, pc::XOR_PUT);

    text_at(row.capital, 490, 195);
    text_at(government_texts[row.government < 5 ? row.government : 4], 450, 220);
    text_at(row.neighbours, 490, 270);
    text_at(row.neighbours_more, 490, 295);
    if (row.day != 0) number_at("%ld", row.day, 400, 245);
    if (row.month >= 1 && row.month <= 14) text_at(month_texts[row.month], 360, 245);
    if (row.year != 0) number_at("%ld", row.year, 270, 245);
    number_at("%ld", row.area, 140, 195);

    mouse_show();
    wait_confirm();
}

void show_resources_sheet(int c)
{
    if (!valid_country(c)) return;
    const resources_sheet_row& row = resources_sheet_of(c);
    begin_sheet("tree.dat", 1.3f, 0.8f);
    fill_outline(80, 40, pc::LIGHTGREEN, pc::BLACK, pc::INTERLEAVE_FILL);
    fill_outline(70, 130, pc::BROWN, pc::BLACK, pc::LTBKSLASH_FILL);
    draw_sheet_rules();

    draw_text(tree_title, 520, 6, toolkit::big_font, pc::XOR_PUT);
    draw_text(country_names[c], 246, 6, toolkit::big_font, pc::XOR_PUT);
    if (row.oil <= 0) {
        draw_text(none_text, 326, 200, toolkit::big_font, pc::XOR_PUT);
    } else {
        draw_number(oil_text(row.oil).data(), 340, 200, 1);
        draw_text(c == 15 || c == 16 ? oil_unit_1989 : oil_unit, 260, 200, toolkit::big_font, pc::XOR_PUT);
    }
    for (int i = 0; i < 4; ++i) text_at(row.texts[i], tree_text_x[i], 225 + 25 * i);
    for (int i = 0; i < 5; ++i) draw_text(tree_labels[i], 610, 200 + 25 * i, toolkit::big_font, pc::XOR_PUT);

    mouse_show();
    wait_confirm();
}

} // namespace geography
