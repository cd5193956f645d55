// The flags of the Arab states of Asia (types 10 to 21), as they flew in the
// 1990s.
#include <cstdint>

#include "platform/graphics.h"
#include "toolkit/flags.h"
#include "toolkit/outline.h"

namespace toolkit {

using namespace pc;

namespace {

// The takbir of Iraq's flag in green between its stars: "Allahu" (alef,
// two lams on a joined base, the final ha) right of the middle star,
// "akbar" (alef with its hamza, kaf, ba with its dot, ra) left of it.
constexpr flag_offset takbir[] = {
    {124, 35}, {124, 50}, pen_up,    {119, 35}, {119, 50}, {109, 50}, {107, 47}, {109, 44}, {111, 47}, {109, 50},
    pen_up,    {114, 35}, {114, 50}, pen_up,    {75, 36},  {75, 50},  pen_up,    {74, 33},  {77, 32},  pen_up,
    {71, 38},  {71, 50},  {58, 50},  {54, 55},  pen_up,    {71, 38},  {64, 35},  pen_up,    {64, 53},  {65, 53},
};

// Oman's emblem in the upper hoist: two crossed swords behind a khanjar on
// its belt.
constexpr flag_offset emblem[] = {
    {9, 4},   {35, 26}, pen_up, {35, 4},  {9, 26},  pen_up, {22, 5}, {22, 20},
    {25, 24}, {27, 23}, pen_up, {15, 11}, {29, 11}, pen_up, {19, 7}, {25, 7},
};

// Lebanon's cedar: from the top down the right side, tip by tip of its four
// tiers of branches (each drooping from the notch above it), across the
// foot of the lowest tier and up the left side; and the trunk below it.
constexpr flag_offset cedar[] = {
    {90, 25}, {99, 33}, {93, 31}, {108, 42}, {95, 40}, {116, 51}, {97, 49}, {122, 60}, {93, 59},
    {87, 59}, {58, 60}, {83, 49}, {64, 51},  {85, 40}, {72, 42},  {87, 31}, {81, 33},  {90, 25},
};
constexpr flag_offset cedar_trunk[] = {
    {87, 59}, {87, 66}, {93, 66}, {93, 59}, {87, 59},
};

} // namespace

void draw_asian_flag(int type, int x, int y)
{
    switch (type) {
    case 10: {
        // Saudi Arabia: the shahada and the sword in white on green, drawn
        // with an outline origin and scale of their own.
        draw_green_field(x, y);
        outline_view_kept kept;
        outline_origin_x = static_cast<std::int16_t>(x + 19);
        outline_origin_y = static_cast<std::int16_t>(y + 17);
        outline_scale_x = 2.3f;
        outline_scale_y = 1.5f;
        setcolor(WHITE);
        load_outline("saudi.dat", {x + 1, y + 1, x + 179, y + 89});
        break;
    }
    case 11: draw_triangle_and_bands(x, y, RED, BLACK, GREEN); break;
    case 12:
        // Lebanon: red, white twice as wide, red (1:2:1), and the green cedar
        // in the white: four tiers of branches on a brown trunk.
        line(x, y + 22, x + 180, y + 22);
        line(x, y + 68, x + 180, y + 68);
        flag_fill(x, y, RED, 1, 1, WHITE);
        flag_fill(x, y, RED, 1, 69, WHITE);
        flag_fill(x, y, WHITE, 1, 23, WHITE);
        setcolor(BROWN);
        draw_strokes(x, y, cedar_trunk);
        flag_fill(x, y, BROWN, 90, 62, BROWN);
        setcolor(GREEN);
        draw_strokes(x, y, cedar);
        flag_fill(x, y, GREEN, 90, 45, GREEN);
        break;
    case 13:
        line(x, y + 30, x + 180, y + 30);
        line(x, y + 60, x + 180, y + 60);
        flag_fill(x, y, RED, 1, 1, WHITE);
        flag_fill(x, y, BLACK, 1, 61, WHITE);
        flag_fill(x, y, WHITE, 1, 31, WHITE);
        draw_star(x + 50, y + 32, GREEN, GREEN);
        draw_star(x + 103, y + 32, GREEN, GREEN);
        break;
    case 14:
        // Jordan: the seven-pointed white star in the red triangle.
        draw_hoist_triangle(x, y, RED, WHITE);
        draw_many_pointed_star(x + 20, y + 45, 7, 12, 9, 0.5, WHITE, WHITE);
        line(x + 39, y + 30, x + 180, y + 30);
        line(x + 39, y + 60, x + 180, y + 60);
        flag_fill(x, y, BLACK, 50, 1, WHITE);
        flag_fill(x, y, WHITE, 70, 31, WHITE);
        flag_fill(x, y, GREEN, 70, 61, WHITE);
        break;
    case 15:
        // Iraq: the tricolour with three green stars and the takbir.
        draw_white_between(x, y, RED, BLACK);
        draw_star(x + 27, y + 32, GREEN, GREEN);
        draw_star(x + 77, y + 32, GREEN, GREEN);
        draw_star(x + 127, y + 32, GREEN, GREEN);
        setcolor(GREEN);
        draw_strokes(x, y, takbir);
        break;
    case 16:
        // Kuwait: green, white and red with a black trapezium at the hoist.
        line(x, y, x + 50, y + 30);
        line(x + 50, y + 30, x + 50, y + 60);
        line(x + 50, y + 60, x, y + 90);
        line(x + 50, y + 30, x + 180, y + 30);
        line(x + 50, y + 60, x + 180, y + 60);
        flag_fill(x, y, BLACK, 1, 30, WHITE);
        flag_fill(x, y, GREEN, 71, 1, WHITE);
        flag_fill(x, y, WHITE, 71, 31, WHITE);
        flag_fill(x, y, RED, 71, 61, WHITE);
        break;
    case 17:
        // Bahrain as it flew from 1972 to 2002: eight white points into the red.
        draw_serrated_flag(x, y, 8, RED);
        break;
    case 18:
        // Qatar: a white hoist with nine points into the maroon.
        draw_serrated_flag(x, y, 9, maroon_colour);
        break;
    case 19:
        // The United Arab Emirates: a red hoist band, green, white and black.
        line(x + 40, y, x + 40, y + 90);
        line(x + 40, y + 30, x + 180, y + 30);
        line(x + 40, y + 60, x + 180, y + 60);
        flag_fill(x, y, RED, 1, 1, WHITE);
        flag_fill(x, y, GREEN, 51, 1, WHITE);
        flag_fill(x, y, WHITE, 51, 31, WHITE);
        flag_fill(x, y, BLACK, 51, 61, WHITE);
        break;
    case 20:
        // Oman: a red hoist band and middle band, white above, green below,
        // and the emblem in white.
        setcolor(RED);
        rectangle(x, y, x + 180, y + 90);
        line(x + 55, y, x + 55, y + 30);
        line(x + 55, y + 30, x + 180, y + 30);
        line(x + 180, y + 60, x + 55, y + 60);
        line(x + 55, y + 60, x + 55, y + 90);
        flag_fill(x, y, RED, 1, 1, RED);
        flag_fill(x, y, WHITE, 61, 1, RED);
        flag_fill(x, y, GREEN, 61, 71, RED);
        setcolor(WHITE);
        draw_strokes(x, y, emblem);
        break;
    case 21:
        // Yemen, one republic since 1990: plain red, white and black.
        draw_white_between(x, y, RED, BLACK);
        break;
    default: break;
    }
}

} // namespace toolkit
