// The flags of the countries that the main screen's panels do not show,
// as they flew in the 1990s.
#include "platform/graphics.h"
#include "toolkit/flags.h"
#include "toolkit/outline.h"

namespace toolkit {

using namespace pc;

namespace {

// Strokes of panel offsets drawn in the current colour; {-1, -1} lifts the
// pen before the next point.
struct offset {
    int dx, dy;
};
constexpr offset pen_up = {-1, -1};

template <int N> void draw_strokes(int x, int y, const offset (&points)[N])
{
    for (int i = 0; i + 1 < N; ++i) {
        if (points[i].dx < 0 || points[i + 1].dx < 0) continue;
        line(x + points[i].dx, y + points[i].dy, x + points[i + 1].dx, y + points[i + 1].dy);
    }
}

void green_field(int x, int y)
{
    setcolor(2);
    rectangle(x, y, x + 180, y + 90);
    flag_fill(x, y, 2, 1, 1, 2);
}

// Three bands of 30 rows, the middle one white.
void white_between(int x, int y, int top, int bottom)
{
    line(x, y + 30, x + 180, y + 30);
    line(x, y + 60, x + 180, y + 60);
    flag_fill(x, y, top, 1, 1, 15);
    flag_fill(x, y, bottom, 1, 61, 15);
    flag_fill(x, y, 15, 1, 31, 15);
}

// Egypt's golden eagle of Saladin in the white band: spread wings, the
// head turned up, the tail on a plinth.
constexpr offset eagle[] = {
    {90, 32}, {92, 34}, {92, 38}, {104, 35}, {102, 47}, {94, 50}, {96, 57},
    {84, 57}, {86, 50}, {78, 47}, {76, 35},  {88, 38},  {88, 34}, {90, 32},
};

// The takbir of Iraq's flag in green between its stars: "Allahu" (alef,
// two lams on a joined base, the final ha) right of the middle star,
// "akbar" (alef with its hamza, kaf, ba with its dot, ra) left of it.
constexpr offset takbir[] = {
    {124, 35}, {124, 50}, pen_up,    {119, 35}, {119, 50}, {109, 50}, {107, 47}, {109, 44}, {111, 47}, {109, 50},
    pen_up,    {114, 35}, {114, 50}, pen_up,    {75, 36},  {75, 50},  pen_up,    {74, 33},  {77, 32},  pen_up,
    {71, 38},  {71, 50},  {58, 50},  {54, 55},  pen_up,    {71, 38},  {64, 35},  pen_up,    {64, 53},  {65, 53},
};

// Oman's emblem in the upper hoist: two crossed swords behind a khanjar on
// its belt.
constexpr offset emblem[] = {
    {9, 4},   {35, 26}, pen_up, {35, 4},  {9, 26},  pen_up, {22, 5}, {22, 20},
    {25, 24}, {27, 23}, pen_up, {15, 11}, {29, 11}, pen_up, {19, 7}, {25, 7},
};

} // namespace

void draw_further_flag(int type, int x, int y)
{
    switch (type) {
    case 2:
        // Morocco: a green pentagram on red.
        setcolor(2);
        rectangle(x, y, x + 180, y + 90);
        draw_star(x + 80, y + 32, 4, 2);
        flag_fill(x, y, 4, 1, 1, 2);
        break;
    case 5:
        // Libya: plain green.
        green_field(x, y);
        break;
    case 6:
        // Egypt: red, white and black with the eagle.
        white_between(x, y, 4, 0);
        setcolor(14);
        draw_strokes(x, y, eagle);
        flag_fill(x, y, 14, 90, 44, 14);
        break;
    case 7:
        // Sudan: the tricolour with a green hoist triangle.
        draw_triangle_and_bands(x, y, 2, 4, 0);
        break;
    case 9:
        // Somalia: a white star on light blue.
        draw_star(x + 80, y + 32, 15, 15);
        flag_fill(x, y, 9, 1, 1, 15);
        break;
    case 10: {
        // Saudi Arabia: the shahada and the sword in white on green, drawn
        // with an outline origin and scale of their own.
        green_field(x, y);
        outline_view_kept kept;
        outline_origin_x = static_cast<std::int16_t>(x + 19);
        outline_origin_y = static_cast<std::int16_t>(y + 17);
        outline_scale_x = 2.3f;
        outline_scale_y = 1.5f;
        setcolor(15);
        load_outline("saudi.dat");
        break;
    }
    case 12:
        // Lebanon: red, white and red with the cedar.
        white_between(x, y, 4, 4);
        setcolor(6);
        line(x + 85, y + 56, x + 86, y + 50);
        line(x + 86, y + 50, x + 94, y + 50);
        line(x + 94, y + 50, x + 95, y + 56);
        line(x + 95, y + 56, x + 85, y + 56);
        flag_fill(x, y, 6, 87, 54, 6);
        setcolor(10);
        line(x + 78, y + 49, x + 102, y + 49);
        line(x + 102, y + 49, x + 90, y + 39);
        line(x + 78, y + 49, x + 90, y + 39);
        flag_fill(x, y, 10, 84, 46, 10);
        break;
    case 15:
        // Iraq: the tricolour with three green stars and the takbir.
        white_between(x, y, 4, 0);
        draw_star(x + 27, y + 32, 2, 2);
        draw_star(x + 77, y + 32, 2, 2);
        draw_star(x + 127, y + 32, 2, 2);
        setcolor(2);
        draw_strokes(x, y, takbir);
        break;
    case 16:
        // Kuwait: green, white and red with a black trapezium at the hoist.
        line(x, y, x + 50, y + 30);
        line(x + 50, y + 30, x + 50, y + 60);
        line(x + 50, y + 60, x, y + 90);
        line(x + 50, y + 30, x + 180, y + 30);
        line(x + 50, y + 60, x + 180, y + 60);
        flag_fill(x, y, 0, 1, 30, 15);
        flag_fill(x, y, 2, 71, 1, 15);
        flag_fill(x, y, 15, 71, 31, 15);
        flag_fill(x, y, 4, 71, 61, 15);
        break;
    case 18:
        // Qatar: Bahrain's serrated white hoist, then maroon.
        draw_flag_body(17, x, y);
        flag_fill(x, y, 6, 70, 8, 15);
        break;
    case 19:
        // The United Arab Emirates: a red hoist band, green, white and black.
        line(x + 40, y, x + 40, y + 90);
        line(x + 40, y + 30, x + 180, y + 30);
        line(x + 40, y + 60, x + 180, y + 60);
        flag_fill(x, y, 4, 1, 1, 15);
        flag_fill(x, y, 2, 51, 1, 15);
        flag_fill(x, y, 15, 51, 31, 15);
        flag_fill(x, y, 0, 51, 61, 15);
        break;
    case 20:
        // Oman: a red hoist band and middle band, white above, green below,
        // and the emblem in white.
        setcolor(4);
        rectangle(x, y, x + 180, y + 90);
        line(x + 55, y, x + 55, y + 30);
        line(x + 55, y + 30, x + 180, y + 30);
        line(x + 180, y + 60, x + 55, y + 60);
        line(x + 55, y + 60, x + 55, y + 90);
        flag_fill(x, y, 4, 1, 1, 4);
        flag_fill(x, y, 15, 61, 1, 4);
        flag_fill(x, y, 2, 61, 71, 4);
        setcolor(15);
        draw_strokes(x, y, emblem);
        break;
    case 21:
        // Yemen, one republic since 1990: plain red, white and black.
        white_between(x, y, 4, 0);
        break;
    default: break;
    }
}

} // namespace toolkit
