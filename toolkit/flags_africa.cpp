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
        setcolor(YELLOW);
        rectangle(x, y, x + 180, y + 90);
        draw_star(x + 80, y + 25, YELLOW, YELLOW);
        draw_lower_crescent(x + 80, y + 25, YELLOW);
        flag_fill(x, y, GREEN, 1, 1, YELLOW);
        break;
    case 2:
        // Morocco: red, and in its middle the green outline of a pentagram a
        // third of the flag's height, drawn over the red in a thick line.
        flag_fill(x, y, RED, 1, 1, WHITE);
        setcolor(GREEN);
        setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
        draw_strokes(x, y, pentagram);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        break;
    case 3:
        draw_side_crescent(x + 90, y + 30, RED);
        draw_star(x + 90, y + 36, RED, RED);
        putpixel(x + 91, y + 31, RED);
        putpixel(x + 91, y + 63, RED);
        line(x + 90, y, x + 90, y + 90);
        rectangle(x, y, x + 180, y + 90);
        flag_fill(x, y, GREEN, 2, 3, RED);
        setcolor(GREEN);
        flag_fill(x, y, GREEN, 89, 40, RED);
        flag_fill(x, y, WHITE, 91, 2, RED);
        line(x + 90, y, x + 90, y + 29);
        line(x + 90, y + 65, x + 90, y + 90);
        line(x + 90, y + 34, x + 90, y + 58);
        break;
    case 4:
        setcolor(RED);
        rectangle(x, y, x + 180, y + 90);
        draw_side_crescent(x + 87, y + 30, RED);
        draw_star(x + 87, y + 36, RED, RED);
        circle(x + 91, y + 47, 30);
        flag_fill(x, y, RED, 1, 1, RED);
        flag_fill(x, y, WHITE, 84, 50, RED);
        break;
    case 5:
        // Libya: plain green.
        draw_green_field(x, y);
        break;
    case 6:
        // Egypt: red, white and black with the eagle.
        draw_white_between(x, y, RED, BLACK);
        setcolor(YELLOW);
        draw_strokes(x, y, eagle);
        flag_fill(x, y, YELLOW, 90, 44, YELLOW);
        break;
    case 7:
        // Sudan: the tricolour with a green hoist triangle.
        draw_triangle_and_bands(x, y, GREEN, RED, BLACK);
        break;
    case 8:
        // Djibouti: light blue over green, a white triangle with a red star.
        // (The lower band's seed lies outside the triangle, which a seed at
        // (50, 50) would not: the band would stay black.)
        setcolor(WHITE);
        rectangle(x, y, x + 180, y + 90);
        draw_hoist_triangle(x, y, WHITE, WHITE);
        line(x, y + 45, x + 180, y + 45);
        flag_fill(x, y, LIGHTBLUE, 50, 1, WHITE);
        flag_fill(x, y, GREEN, 100, 60, WHITE);
        draw_star(x + 10, y + 36, RED, RED);
        break;
    case 9:
        // Somalia: a white star on light blue.
        draw_star(x + 80, y + 32, WHITE, WHITE);
        flag_fill(x, y, LIGHTBLUE, 1, 1, WHITE);
        break;
    default: break;
    }
}

} // namespace toolkit
