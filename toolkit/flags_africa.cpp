// The flags of the Arab states of Africa (types 1 to 9), as they flew in the
// 1990s.
#include "platform/graphics.h"
#include "toolkit/flags.h"

namespace toolkit {

using namespace pc;

namespace {

// Egypt's golden eagle of Saladin in the white band: spread wings, the
// head turned up, the tail on a plinth.
constexpr flag_offset eagle[] = {
    {90, 32}, {92, 34}, {92, 38}, {104, 35}, {102, 47}, {94, 50}, {96, 57},
    {84, 57}, {86, 50}, {78, 47}, {76, 35},  {88, 38},  {88, 34}, {90, 32},
};

// Morocco's pentagram: the five points of a regular star around (90, 46),
// 16 rows up and down and 22 columns across (the pixels are taller than
// wide), each joined to the next but one.
constexpr flag_offset pentagram[] = {
    {90, 30}, {103, 59}, {69, 41}, {111, 41}, {77, 59}, {90, 30},
};

} // namespace

void draw_african_flag(int type, int x, int y)
{
    switch (type) {
    case 1:
        setcolor(14);
        rectangle(x, y, x + 180, y + 90);
        draw_star(x + 80, y + 25, 14, 14);
        draw_lower_crescent(x + 80, y + 25, 14);
        flag_fill(x, y, 2, 1, 1, 14);
        break;
    case 2:
        // Morocco: red, and in its middle the green outline of a pentagram a
        // third of the flag's height, drawn over the red in a thick line.
        flag_fill(x, y, 4, 1, 1, 15);
        setcolor(2);
        setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
        draw_strokes(x, y, pentagram);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        break;
    case 3:
        draw_side_crescent(x + 90, y + 30, 4);
        draw_star(x + 90, y + 36, 4, 4);
        putpixel(x + 91, y + 31, 4);
        putpixel(x + 91, y + 63, 4);
        line(x + 90, y, x + 90, y + 90);
        rectangle(x, y, x + 180, y + 90);
        flag_fill(x, y, 2, 2, 3, 4);
        setcolor(2);
        flag_fill(x, y, 2, 89, 40, 4);
        flag_fill(x, y, 15, 91, 2, 4);
        line(x + 90, y, x + 90, y + 29);
        line(x + 90, y + 65, x + 90, y + 90);
        line(x + 90, y + 34, x + 90, y + 58);
        break;
    case 4:
        setcolor(4);
        rectangle(x, y, x + 180, y + 90);
        draw_side_crescent(x + 87, y + 30, 4);
        draw_star(x + 87, y + 36, 4, 4);
        circle(x + 91, y + 47, 30);
        flag_fill(x, y, 4, 1, 1, 4);
        flag_fill(x, y, 15, 84, 50, 4);
        break;
    case 5:
        // Libya: plain green.
        draw_green_field(x, y);
        break;
    case 6:
        // Egypt: red, white and black with the eagle.
        draw_white_between(x, y, 4, 0);
        setcolor(14);
        draw_strokes(x, y, eagle);
        flag_fill(x, y, 14, 90, 44, 14);
        break;
    case 7:
        // Sudan: the tricolour with a green hoist triangle.
        draw_triangle_and_bands(x, y, 2, 4, 0);
        break;
    case 8:
        // Djibouti: light blue over green, a white triangle with a red star.
        // (The lower band's seed lies outside the triangle, which a seed at
        // (50, 50) would not: the band would stay black.)
        setcolor(15);
        rectangle(x, y, x + 180, y + 90);
        draw_hoist_triangle(x, y, 15, 15);
        line(x, y + 45, x + 180, y + 45);
        flag_fill(x, y, 9, 50, 1, 15);
        flag_fill(x, y, 2, 100, 60, 15);
        draw_star(x + 10, y + 36, 4, 4);
        break;
    case 9:
        // Somalia: a white star on light blue.
        draw_star(x + 80, y + 32, 15, 15);
        flag_fill(x, y, 9, 1, 1, 15);
        break;
    default: break;
    }
}

} // namespace toolkit
