// The lessons added by the lesson editor: the catalogue "lesson.sav" names
// them, and each has a header (page titles and markers) and a body file.
#pragma once

#include "toolkit/menu.h"

namespace history {

// The catalogue list: 1 after a lesson's list was left (call again), 2 on
// Esc.
int catalogue_list();
// The page list of the lesson `name` (1 to 8 characters, checked by the
// catalogue's reader), one of the pupil's or of the class's lessons: 1 after a page or the sequence was shown, 2 on
// Esc.
int open_lesson(const char* name, bool from_class = false);

// Geometry of a list of n entries (one column up to 6, two columns from 7).
struct entry_list {
    int n;
    bool two_columns;
    int c1, c2;                        // last rows of the right and the left column
    toolkit::row_geometry right, left; // the columns (right: the only one)
};
entry_list list_of(int n);
// Draws the boxes of the list and entry i's text; the first highlight.
void draw_entry_frame(const entry_list& l);
void draw_entry(const entry_list& l, int i, const char* text);
void first_highlight(const entry_list& l);
// One navigation step; the entry number of the highlight.
int list_move(const entry_list& l, int current, int key);
int list_entry(const entry_list& l, int current);

} // namespace history
