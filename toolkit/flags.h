// Flag panels of 180 x 90 pixels drawn from lines, arcs and fills.
#pragma once

namespace toolkit {

// The panel types the main program shows: 1, 3, 4, 8, 11, 13, 14 and 17.
// Any other type leaves the cleared panel with its black frame.
void draw_flag(int type, int x, int y);
// True for the types draw_flag knows.
bool shared_flag_type(int type);

// The flag's frame: solid line style, a cleared panel and its white frame.
void begin_flag(int x, int y);
// The final black frame.
void end_flag(int x, int y);
// A solid flood fill in colour c from (x + dx, y + dy) up to colour b.
void flag_fill(int x, int y, int c, int dx, int dy, int b);

void draw_star(int x, int y, int fill, int border);
void draw_lower_crescent(int x, int y, int colour);
void draw_side_crescent(int x, int y, int colour);
void draw_hoist_triangle(int x, int y, int fill, int border);

} // namespace toolkit
