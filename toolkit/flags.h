// Flag panels of 180 x 90 pixels drawn from lines, arcs and fills.
#pragma once

namespace toolkit {

// The flag of country `type` (1 to 21); the main screen's panels show types 1, 3,
// 4, 8, 11, 13, 14 and 17. Any other type leaves the cleared panel with its
// black frame. Type 10 draws the outline file "saudi.dat" and leaves the
// outline origin and scale changed.
void draw_flag(int type, int x, int y);
// The panel's picture alone, between the frames of draw_flag.
void draw_flag_body(int type, int x, int y);
// True for the types of the main screen's eight panels.
bool shared_flag_type(int type);
// The panel's picture for types 2, 5, 6, 7, 9, 10, 12, 15, 16, 18, 19, 20 and
// 21, between draw_flag's frames; other types draw nothing.
void draw_further_flag(int type, int x, int y);

// The flag's frame: solid line style, a cleared panel and its white frame.
void begin_flag(int x, int y);
// The final black frame.
void end_flag(int x, int y);
// A solid flood fill in colour c from (x + dx, y + dy) up to colour b.
void flag_fill(int x, int y, int c, int dx, int dy, int b);

// A hoist triangle over three bands, the middle one white.
void draw_triangle_and_bands(int x, int y, int triangle, int top, int bottom);

void draw_star(int x, int y, int fill, int border);
void draw_lower_crescent(int x, int y, int colour);
void draw_side_crescent(int x, int y, int colour);
void draw_hoist_triangle(int x, int y, int fill, int border);

} // namespace toolkit
