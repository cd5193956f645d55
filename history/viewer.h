// The lesson page viewer: one page of a body file at a time below the region
// map, with its title bar, a text box of six lines and a scroll bar, the
// narrator figure on the other side and the page's places blinking on the
// map.
#pragma once

#include "history/state.h"

namespace history {

// Box side by page number: 1 puts the box on the left (figure on the
// right), 0 on the right.
constexpr int box_side(int page) { return page % 2; }
constexpr int box_left(int side) { return side == 1 ? 9 : 228; }

// Shows page p until Enter, Esc or a click on the close cell. The big font
// must be in the glyph buffer; afterwards the text window is (the caller
// calls unstash_font before it draws text). `body_of`, when given, names
// the body file's page that page p opens (-1: none, an empty page).
void show_page(const char* file, int p, const marker* a, const marker* b, const int* body_of = nullptr);
// Shows pages 0 to last in turn: Enter goes on, Esc stops.
void show_all(const char* file, int last, const marker* a, const marker* b, const int* body_of = nullptr);
// Reads page p of the body file (none when p < 0) and draws its title bar,
// box and window.
void load_page(const char* file, int p, int side);
// One extended key on a page: scrolling, the scroll bar and close cell by
// mouse, F1.
void scroll_key(int side, int key);
// Stores a keystroke (13, 27, 72 or 80) for the next read.
void push_key(int code);
// Blinks one map marker once, or only waits when there is none.
void blink_marker(marker m);

} // namespace history
