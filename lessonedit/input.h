// Keyboard input of the editor: a line of layout text echoed with the glyph
// font, a Latin file name on the console, and menu navigation without mouse.
#pragma once

#include "toolkit/menu.h"

namespace lessonedit {

// One console character for a key the editor does not take, and one
// written when the editor ends.
constexpr char refusal_signal = 7;
constexpr char leave_text = '\n';
// The file-name field: a placeholder cell for each free place, and the
// text that erases one typed character (the placeholder, then back).
constexpr char name_placeholder = '\xFA';
constexpr const char* name_erase = "\xFA\b";
// Console cells over the graphics screen.
constexpr int cell_width = 8;
constexpr int cell_height = 14;

void refuse();

// The yellow strip at the foot of the screen where the editor asks and
// tells, drawn empty; and two lines of glyph-font text drawn on it (XOR).
void input_strip();
void two_lines(const char* const lines[2]);

// Characters that may be typed: the letters and signs of the glyph fonts'
// letter table with Backspace, Enter and Esc (56). A lesson's file name
// takes the 64 characters of lessonfiles::name_char.
bool layout_key(int c);

// What a typed line must be before Enter or Esc ends it.
struct line_rules {
    int shortest = 0;          // fewer characters are refused
    bool leading_space = true; // false: a space cannot come first
};

// Reads one line of layout text of at most n characters into the input
// buffer, echoing it at (x, y); returns 13 (Enter) or 27 (Esc). A number is
// typed as it is written and shows so; the buffer holds its digits in the
// order draw_text draws them (the last typed first), as lesson files do.
int type_layout(int x, int y, int n, line_rules rules = {});
// Reads a file name of 1 to n characters into the input buffer on the
// console, at the cell of pixel (x, y); true on Enter, false when Esc gave
// the name up (the caller goes back to its menu).
bool type_file_name(int x, int y, int n);

// Up and Down move the highlight with wrap-around; other extended keys are
// refused. Returns the new current row.
int editor_move(const toolkit::row_geometry& rows, int current, int key);
// Serves a column of rows until Enter, or Esc when `esc_leaves`, and
// returns that key; `row` is the highlighted row. Other plain keys are
// refused, or ignored when `quiet`.
int choose_row(const toolkit::row_geometry& rows, int& row, bool esc_leaves, bool quiet);
// Two columns of rows: Left and Right go to the same row of the other column.
int command_move(const toolkit::row_geometry& column1, const toolkit::row_geometry& column2, int current, int key);

// Waits for one key (both codes of an extended key).
void wait_any_key();
// Writes the leave text, returns the display to text mode and ends with 0.
[[noreturn]] void leave_editor();

} // namespace lessonedit
