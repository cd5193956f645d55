// The history module's start-up and main menu: a framed picture of a horse
// galloping in front of scrolling hills, a heading and two entries.
#pragma once

namespace history {

// The module's texts (layout text).
extern const char* const menu_title;      // under the picture
extern const char* const menu_heading;    // in the first box, not selectable
extern const char* const menu_entries[2]; // the lessons; the history quiz

// Start-up, then the menu for ever.
[[noreturn]] void history_main();
// Draws the menu and runs it; returns after the lessons were left.
void history_menu();
// One step of the menu's animation: the band of hills turns 6 pixels to the
// left and horse frame k is drawn.
void band_step(int k);

// The hand-overs of the module; each returns only when the exec failed.
int start_quiz();
int return_to_main();

} // namespace history
