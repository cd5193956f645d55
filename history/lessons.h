// The lessons screen: the region map across the top, a yellow heading band
// and a menu of five entries, with the built-in lesson lists and the small
// menu of four lessons.
#pragma once

#include "toolkit/menu.h"

namespace history {

extern const char* const lessons_heading;
extern const char* const lessons_menu_entries[5];
extern const char* const submenu_heading;
extern const char* const submenu_entries[4];

// Draws the screen (the map too when redraw is 0) and runs it: 1 after a
// list was left (call again with 1), 2 after Esc.
int lessons_screen(int redraw);
// The lessons menu's loop: 1 to 5 for the entry chosen, 6 for Esc.
int lessons_choice();
// The small menu of four lessons: 1 after a list was left, 2 on Esc.
int lesson_submenu();
// The list of built-in lesson `id` (builtin_lessons.h): 1 after a page or
// the sequence was shown, 2 on Esc.
int lesson_list(int id);

// One step of a two-column list for the extended key `key`: Left and Right
// change the column, a click in the other column switches to it (and then
// confirms the clicked row), other keys move in the selected column (1 is
// the right-hand one). Changes the selected column; returns the new row.
int two_column_move(const toolkit::row_geometry& right, const toolkit::row_geometry& left, int current, int key);

// The frame of a two-column list of `rows` rows from y = top: the rows,
// the hatched margins, the line between the columns.
void draw_two_column_frame(int top, int rows, int line_bottom);

} // namespace history
