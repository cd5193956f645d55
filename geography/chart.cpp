#include "geography/chart.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "geography/countries.h"
#include "geography/sheet_parts.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"

namespace geography {

using namespace toolkit;

namespace {

constexpr const char* chart_heading = "hgs;hk fhBbt fdk";    // السكان بالآلاف بين
constexpr const char* chart_years = "uhld 0891 , 0002";      // عامي ١٩٨٠ و ٢٠٠٠
constexpr const char* chart_title = "hgs;hk td";             // السكان في
constexpr const char* population_label = "u]] hgs;hk :";     // عدد السكان :
constexpr const char* million_unit = "lgd,k kslm";           // مليون نسمة
constexpr const char* growth_label = "lu]g hgkl, hgs;hkd :"; // معدل النمو السكاني :
constexpr const char* density_label = "hg;ehtm hgs;hkdm :";  // الكثافة السكانية :
constexpr const char* density_people = "kslm";               // نسمة
constexpr const char* density_area = ";l";                   // كم
constexpr const char* year_labels[5] = {"1980", "1991", "1992", "1993", "2000"};

void number_at(char* text, int x, int y) { draw_number(text, x, y, 1); }

// The x of the first (leftmost) character of a number drawn with its last
// character at x.
int leftmost(const char* text, int x) { return x - 13 * (static_cast<int>(std::strlen(text)) - 1); }

} // namespace

void bar_heights(const std::int32_t* values, int height, std::int32_t* heights)
{
    float largest = 0.0f;
    for (int i = 0; i < 5; ++i)
        if (static_cast<float>(values[i]) > largest) largest = static_cast<float>(values[i]);
    // No positive value: no unit, no bars.
    if (largest <= 0.0f) {
        for (int i = 0; i < 5; ++i) heights[i] = 0;
        return;
    }
    float unit = largest / static_cast<float>(height);
    for (int i = 0; i < 5; ++i) heights[i] = static_cast<std::int32_t>(std::ceil(static_cast<float>(values[i]) / unit));
}

void draw_bar_chart(const std::int32_t* values, int x0, int base, int height, int width)
{
    std::int32_t heights[5];
    bar_heights(values, height, heights);
    if (heights[0] == 0 && heights[1] == 0 && heights[2] == 0 && heights[3] == 0 && heights[4] == 0) return;
    pc::setcolor(pc::BLACK);
    for (int i = 0; i < 5; ++i) {
        pc::setfillstyle(pc::SOLID_FILL, i + 1); // blue, green, cyan, red, magenta
        int left = static_cast<int>(x0 + 1.5 * width * i);
        int right = static_cast<int>(x0 + width + 1.5 * width * i);
        pc::bar3d(left, base - heights[i], right, base, width / 4, 1);
    }
    for (int i = 0; i < 5; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(values[i]));
        draw_digits(text, 42 + 45 * i, base - heights[i] - 20, 1);
    }
}

void show_chart_sheet(int c)
{
    if (!valid_country(c)) return;
    const chart_row& row = chart_of(c);
    mouse_hide();
    {
        glyph_borrow map_copy;
        cut_country_map();
        pc::cleardevice();
        paste_country_map(350, 40);
    }

    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::setcolor(pc::WHITE);
    pc::rectangle(3, 3, 632, 346);
    pc::rectangle(1, 1, 635, 349);
    pc::floodfill(5, 5, pc::WHITE);
    pc::rectangle(3, 3, 632, 30);
    pc::setfillstyle(pc::SOLID_FILL, pc::BROWN);
    pc::floodfill(5, 5, pc::WHITE);

    pc::setcolor(pc::BLACK);
    pc::rectangle(10, 40, 240, 301);
    pc::setfillstyle(pc::SOLID_FILL, pc::WHITE);
    pc::floodfill(11, 41, pc::BLACK);
    pc::setcolor(pc::BLACK);
    pc::rectangle(350, 40, 524, 182);
    pc::line(3, 322, 632, 322);
    draw_f1_hint();

    draw_text(chart_heading, 220, 60, toolkit::big_font, pc::XOR_PUT);
    draw_text(chart_years, 220, 85, toolkit::big_font, pc::XOR_PUT);
    draw_bar_chart(row.population, 15, 300, 150, 30);

    draw_text(chart_title, 470, 5, toolkit::big_font, pc::OR_PUT); // or-ed over the brown band
    draw_text(country_names[c], 326, 5, toolkit::big_font, pc::XOR_PUT);
    for (int i = 0; i < 5; ++i) draw_digits(year_labels[i], 40 + 45 * i, 310, 1);

    char millions[24], growth[24], density[24];
    std::snprintf(millions, sizeof millions, "%.3f", static_cast<double>(row.population[3] / 1000.0f));
    std::snprintf(growth, sizeof growth, "%.1f", static_cast<double>(row.growth));
    std::snprintf(density, sizeof density, "%i", static_cast<int>(row.density));

    // The labels end 8 pixels short of the inner frame (x 632), which
    // leaves room for a three-digit density and its unit right of the
    // chart's frame (x 240).
    draw_text(population_label, 618, 215, toolkit::big_font, pc::XOR_PUT);
    number_at(millions, 458, 215);
    draw_text(million_unit, 370, 215, toolkit::big_font, pc::XOR_PUT);
    draw_text(growth_label, 618, 245, toolkit::big_font, pc::XOR_PUT);
    number_at(growth, 356, 245);
    draw_text(density_label, 618, 275, toolkit::big_font, pc::XOR_PUT);
    number_at(density, 378, 275);
    // The unit "نسمة/كم²" a word space (one empty cell) after the number: its
    // two words apart by a slash, and the raised 2 two pixels after the meem.
    int people_x = leftmost(density, 378) - 2 * 13;
    draw_text(density_people, people_x, 275, toolkit::big_font, pc::XOR_PUT);
    pc::setcolor(pc::BLACK);
    for (int dx = 0; dx < 2; ++dx) pc::line(people_x - 41 - dx, 279, people_x - 46 - dx, 291);
    draw_text(density_area, people_x - 62, 275, toolkit::big_font, pc::XOR_PUT);
    draw_digits("2", people_x - 84, 275, 1);

    // The percent sign after the growth, next to its number.
    int p = leftmost(growth, 356) - 6 - 288;
    pc::setcolor(pc::BLACK);
    pc::line(287 + p, 245, 279 + p, 260);
    pc::rectangle(287 + p, 259, 288 + p, 260);
    pc::rectangle(279 + p, 245, 278 + p, 246);

    mouse_show();
    wait_confirm();
}

} // namespace geography
