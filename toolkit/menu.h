// Menus and dialogs: inverted bars moved with the arrows or the mouse, one
// key loop for every column menu and dialog, the confirmation wait, the help
// box, and two small drawing routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "toolkit/traits.h"

namespace toolkit {

// The invert buffer borrowed by a screen to park a small picture in. An
// inversion fills and spends the buffer within one call, so it holds nothing
// between inversions and a borrow has nothing to give back.
class invert_borrow {
public:
    std::uint8_t* data() const;
    std::size_t size() const;
};

// A column of rows: row r is the bar (x, y + (h + gap) r) to
// (x + w, y + (h + gap) r + h - 1); rows 0 to last.
struct row_geometry {
    int x, y, w, h, gap, last;
};

void invert_bar(int x1, int y1, int x2, int y2);
// Inverts row r's bar with the mouse cursor hidden.
void invert_row(const row_geometry& rows, int r);
// Whether (mx, my) lies strictly inside the column's rows, gaps not counted.
bool inside_rows(const row_geometry& rows, int mx, int my);
// Moves the bar of the given row from one column to another, to that
// column's last row at the most; returns the row it is on now.
int move_bar(const row_geometry& from, const row_geometry& to, int row);
// One step of navigation for an extended key; returns the new current row.
int menu_move(const row_geometry& rows, int current, int key);

// The key loop of a menu or a dialog. F1 helps, the extended keys move,
// Enter plays tune_ok and acts, Esc plays tune_back and acts, other plain
// keys ring the bell; each screen says what differs. The one loop of every
// menu, dialog and list of the suite: the key rules live here.
enum class menu_step { stay, leave };
struct menu_keys {
    row_geometry rows{};                         // the column the keys move in; w 0: none
    std::function<menu_step(int row)> enter{};   // Enter, after tune_ok; empty: leave
    std::function<menu_step(int row)> esc{};     // Esc, after tune_back; empty: leave
    int help_page = 0;                           // F1 opens help_box(help_page)
    std::function<void()> help{};                // replaces that help_box call when set
    bool f1_helps = true;                        // false: F1 is an ordinary extended key
    std::function<int(int row, int ext)> move{}; // extended keys; empty: menu_move(rows, row, ext)
    std::function<void()> idle{};                // one animation step whenever no input waits
    bool click_confirms = false;                 // the click key is Enter (a dialog without rows)
    bool plain_keys_ignored = false;             // other plain keys are ignored, not answered
    bool extended_keys_dropped = false;          // unhandled extended keys without the bell
    std::function<void(int row)> confirm_tune{}; // Enter's cue in place of tune_ok (the caller's own)
    bool keyboard_only = false;                  // keys from getch alone: no mouse, no idle step, no
                                                 // cue tunes (but confirm_tune), F1 an extended key
};
// Runs the loop from the given row; returns the current row when it leaves.
int run_menu(const menu_keys& keys, int row = 0);

// A box filled solid with its shadow, offset (dx, dy), below right of it.
void shadowed_box(int x1, int y1, int x2, int y2, int dx, int dy, int shadow_colour, int box_colour);
// The rows of a boxed column, each framed in `colour` and `h` high from y,
// with its layout text drawn (big font, exclusive-or) at (text_x, top + text_dy).
void framed_rows(const char* const* texts, int n, int x1, int y, int x2, int h, int colour, int text_x, int text_dy);

// The frame round a module menu's picture, brown inside white.
void draw_picture_frame();
// A module menu's column under its picture: n + 1 boxes 22 high from y,
// framed in yellow, the first filled green with the heading, the entries
// below it 21 pixels apart.
void headed_column(const char* heading, const char* const* entries, int n, int y);

void wait_confirm();
void help_box(int page);
void draw_f1_hint();
void striped_background(int colour);

// The F1 hint line and the help pages.
extern const char* const f1_hint_text;
const help_page& help_page_of(int page);

} // namespace toolkit
