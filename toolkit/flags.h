// Flag panels of 180 x 90 pixels drawn from lines, arcs and fills.
#pragma once

#include "platform/graphics.h"

namespace toolkit {

// The flag of country `type` (1 to 21). Any other type leaves the cleared
// panel with its black frame. Type 10 draws the outline file "saudi.dat" and
// leaves the outline origin and scale changed.
void draw_flag(int type, int x, int y);
// The panel's picture alone, between the frames of draw_flag.
void draw_flag_body(int type, int x, int y);
// The panel's picture of an Arab state of Africa (types 1 to 9) or of Asia
// (types 10 to 21), between draw_flag's frames; other types draw nothing.
void draw_african_flag(int type, int x, int y);
void draw_asian_flag(int type, int x, int y);

// The flag's frame: solid line style, a cleared panel and its white frame.
void begin_flag(int x, int y);
// The final black frame.
void end_flag(int x, int y);
// A solid flood fill in colour c from (x + dx, y + dy) up to colour b.
void flag_fill(int x, int y, int c, int dx, int dy, int b);

// Strokes of panel offsets drawn in the current colour; pen_up lifts the pen
// before the next point.
struct flag_offset {
    int dx, dy;
};
constexpr flag_offset pen_up = {-1, -1};
void draw_strokes(int x, int y, const flag_offset* points, int count);
template <int N> void draw_strokes(int x, int y, const flag_offset (&points)[N]) { draw_strokes(x, y, points, N); }

// A plain green field.
void draw_green_field(int x, int y);
// Three bands of 30 rows, the middle one white.
void draw_white_between(int x, int y, int top, int bottom);

// A hoist triangle over three bands, the middle one white.
void draw_triangle_and_bands(int x, int y, int triangle, int top, int bottom);

// A white serrated hoist of `points` full white points (their tips 10 pixels
// into the fly, the line meeting the top and bottom edges at its inner
// corners), then the fly filled in `fly`: Bahrain (8 points, 1972-2002) and
// Qatar (9 points).
void draw_serrated_flag(int x, int y, int points, int fly);

// Qatar's maroon: the flag is drawn in colour 5, which the flag screen shows
// as the EGA colour 12 (two thirds red, one third blue), the nearest of the
// 64 EGA colours to it; no other country's flag uses colour 5.
constexpr int maroon_colour = pc::MAGENTA;
constexpr int maroon_ega_value = 12;

// A star of `points` points around (cx, cy) whose tips lie rx pixels across
// and ry pixels up and down from the centre (the screen's pixels are taller
// than wide), the inner corners at `inner` of that; filled in `fill` within
// `border` lines.
void draw_many_pointed_star(int cx, int cy, int points, int rx, int ry, double inner, int fill, int border);

void draw_star(int x, int y, int fill, int border);
void draw_lower_crescent(int x, int y, int colour);
void draw_side_crescent(int x, int y, int colour);
void draw_hoist_triangle(int x, int y, int fill, int border);

} // namespace toolkit
