// Host input into the machine: keystrokes into the BIOS buffer, the
// pointer and its buttons into the mouse driver's state.
#pragma once

#include <SDL.h>

#include "display/scaling.h"
#include "platform/machine.h"

namespace display {

// A key press: stores its keystroke unless the key gives text (text input
// stores those). Returns whether a keystroke was stored.
bool input_key(pc::machine& m, const SDL_KeyboardEvent& key);

// Text input: stores a keystroke for each character. Returns the number
// stored.
int input_text(pc::machine& m, const char* utf8);

// The pointer at output point (x, y): the screen pixel under it.
void input_pointer(pc::machine& m, const viewport& v, double x, double y);

// A button went down or up (SDL button numbers).
void input_button(pc::machine& m, int sdl_button, bool down);

} // namespace display
