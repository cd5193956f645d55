#include "toolkit/flags.h"

#include <cmath>

#include "platform/graphics.h"
#include "toolkit/drawing.h"

namespace toolkit {

using namespace pc;

void flag_fill(int x, int y, int c, int dx, int dy, int b)
{
    setfillstyle(SOLID_FILL, c);
    floodfill(x + dx, y + dy, b);
}

void draw_strokes(int x, int y, const flag_offset* points, int count)
{
    for (int i = 0; i + 1 < count; ++i) {
        if (points[i].dx < 0 || points[i + 1].dx < 0) continue;
        line(x + points[i].dx, y + points[i].dy, x + points[i + 1].dx, y + points[i + 1].dy);
    }
}

void draw_green_field(int x, int y)
{
    setcolor(GREEN);
    rectangle(x, y, x + 180, y + 90);
    flag_fill(x, y, GREEN, 1, 1, GREEN);
}

void draw_white_between(int x, int y, int top, int bottom)
{
    line(x, y + 30, x + 180, y + 30);
    line(x, y + 60, x + 180, y + 60);
    flag_fill(x, y, top, 1, 1, WHITE);
    flag_fill(x, y, bottom, 1, 61, WHITE);
    flag_fill(x, y, WHITE, 1, 31, WHITE);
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
    flag_fill(x, y, WHITE, 1, 1, WHITE);
    flag_fill(x, y, fly, 70, 8, WHITE);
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
    draw_hoist_triangle(x, y, triangle, WHITE);
    line(x + 39, y + 30, x + 180, y + 30);
    line(x + 39, y + 60, x + 180, y + 60);
    flag_fill(x, y, top, 20, 1, WHITE);
    flag_fill(x, y, WHITE, 80, 32, WHITE);
    flag_fill(x, y, bottom, 40, 61, WHITE);
}

void begin_flag(int x, int y)
{
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    clear_box(x, y, x + 180, y + 90);
    setcolor(WHITE);
    rectangle(x, y, x + 180, y + 90);
}

void end_flag(int x, int y)
{
    setcolor(BLACK);
    rectangle(x, y, x + 180, y + 90);
}

void draw_flag(int type, int x, int y)
{
    begin_flag(x, y);
    draw_flag_body(type, x, y);
    end_flag(x, y);
}

void draw_flag_body(int type, int x, int y)
{
    if (type <= 9)
        draw_african_flag(type, x, y);
    else
        draw_asian_flag(type, x, y);
}

} // namespace toolkit
