#include "toolkit/flags.h"

#include <cmath>

#include "platform/graphics.h"
#include "toolkit/screen.h"

namespace toolkit {

using namespace pc;

void flag_fill(int x, int y, int c, int dx, int dy, int b)
{
    setfillstyle(SOLID_FILL, c);
    floodfill(x + dx, y + dy, b);
}

void draw_star(int x, int y, int fill, int border)
{
    setcolor(border);
    line(x, y + 6, x + 24, y + 6);
    line(x + 24, y + 6, x + 6, y + 18);
    line(x + 6, y + 18, x + 12, y);
    line(x + 12, y, x + 18, y + 18);
    line(x + 18, y + 18, x, y + 6);
    setfillstyle(SOLID_FILL, fill);
    floodfill(x + 12, y + 4, border);
    floodfill(x + 3, y + 7, border);
    floodfill(x + 20, y + 7, border);
    floodfill(x + 12, y + 7, border);
    floodfill(x + 8, y + 16, border);
    floodfill(x + 16, y + 16, border);
}

void draw_many_pointed_star(int cx, int cy, int points, int rx, int ry, double inner, int fill, int border)
{
    setcolor(border);
    const double pi = std::acos(-1.0);
    int px = 0, py = 0;
    for (int k = 0; k <= 2 * points; ++k) {
        double a = -pi / 2 + pi * k / points, r = k % 2 ? inner : 1.0;
        int qx = cx + static_cast<int>(std::lround(rx * r * std::cos(a)));
        int qy = cy + static_cast<int>(std::lround(ry * r * std::sin(a)));
        if (k > 0) line(px, py, qx, qy);
        px = qx, py = qy;
    }
    setfillstyle(SOLID_FILL, fill);
    floodfill(cx, cy, border);
}

void draw_serrated_flag(int x, int y, int points, int fly)
{
    for (int i = 0; i < points; ++i) {
        int top = 90 * i / points, bottom = 90 * (i + 1) / points, tip = (top + bottom) / 2;
        line(x + 50, y + top, x + 60, y + tip);
        line(x + 60, y + tip, x + 50, y + bottom);
    }
    flag_fill(x, y, 15, 1, 1, 15);
    flag_fill(x, y, fly, 70, 8, 15);
}

void draw_lower_crescent(int x, int y, int colour)
{
    setcolor(colour);
    arc(x + 11, y + 10, 180, 360, 23);
    arc(x + 11, y + 16, 170, 370, 23);
    floodfill(x + 10, y + 30, colour); // with the fill style already in force
}

void draw_side_crescent(int x, int y, int colour)
{
    setcolor(colour);
    arc(x + 11, y + 17, 90, 270, 23);
    arc(x + 5, y + 17, 80, 280, 23);
    setfillstyle(SOLID_FILL, colour);
    floodfill(x - 14, y + 18, colour);
}

void draw_hoist_triangle(int x, int y, int fill, int border)
{
    setcolor(border);
    line(x, y, x, y + 90);
    line(x, y, x + 60, y + 45);
    line(x + 60, y + 45, x, y + 90);
    setfillstyle(SOLID_FILL, fill);
    floodfill(x + 3, y + 10, border);
}

void draw_triangle_and_bands(int x, int y, int triangle, int top, int bottom)
{
    draw_hoist_triangle(x, y, triangle, 15);
    line(x + 39, y + 30, x + 180, y + 30);
    line(x + 39, y + 60, x + 180, y + 60);
    flag_fill(x, y, top, 20, 1, 15);
    flag_fill(x, y, 15, 80, 32, 15);
    flag_fill(x, y, bottom, 40, 61, 15);
}

void begin_flag(int x, int y)
{
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    clear_box(x, y, x + 180, y + 90);
    setcolor(15);
    rectangle(x, y, x + 180, y + 90);
}

void end_flag(int x, int y)
{
    setcolor(0);
    rectangle(x, y, x + 180, y + 90);
}

bool shared_flag_type(int type)
{
    switch (type) {
    case 1:
    case 3:
    case 4:
    case 8:
    case 11:
    case 13:
    case 14:
    case 17: return true;
    default: return false;
    }
}

void draw_flag(int type, int x, int y)
{
    begin_flag(x, y);
    draw_flag_body(type, x, y);
    end_flag(x, y);
}

void draw_flag_body(int type, int x, int y)
{
    switch (type) {
    case 1:
        setcolor(14);
        rectangle(x, y, x + 180, y + 90);
        draw_star(x + 80, y + 25, 14, 14);
        draw_lower_crescent(x + 80, y + 25, 14);
        flag_fill(x, y, 2, 1, 1, 14);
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
    case 11: draw_triangle_and_bands(x, y, 4, 0, 2); break;
    case 13:
        line(x, y + 30, x + 180, y + 30);
        line(x, y + 60, x + 180, y + 60);
        flag_fill(x, y, 4, 1, 1, 15);
        flag_fill(x, y, 0, 1, 61, 15);
        flag_fill(x, y, 15, 1, 31, 15);
        draw_star(x + 50, y + 32, 2, 2);
        draw_star(x + 103, y + 32, 2, 2);
        break;
    case 14:
        // Jordan: the seven-pointed white star in the red triangle.
        draw_hoist_triangle(x, y, 4, 15);
        draw_many_pointed_star(x + 20, y + 45, 7, 12, 9, 0.5, 15, 15);
        line(x + 39, y + 30, x + 180, y + 30);
        line(x + 39, y + 60, x + 180, y + 60);
        flag_fill(x, y, 0, 50, 1, 15);
        flag_fill(x, y, 15, 70, 31, 15);
        flag_fill(x, y, 2, 70, 61, 15);
        break;
    case 17:
        // Bahrain as it flew from 1972 to 2002: eight white points into the red.
        draw_serrated_flag(x, y, 8, 4);
        break;
    default: draw_further_flag(type, x, y); break;
    }
}

} // namespace toolkit
