// Host keys to the keystrokes a PC keyboard gives.
//
// Printable characters arrive as text input (after the host layout and the
// shift state have been applied); every other key arrives as a key press.
// Keys that give text are therefore taken only from the text, and the key
// press of such a key stores nothing, so no key is stored twice.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/machine.h"

namespace display {

// The keystroke (scan code, character) a PC gives for a key that gives no
// text: Enter, Esc, arrows, function keys, editing keys, Backspace, Tab and
// Ctrl with a letter. False for keys that give text (and for keys the PC
// keyboard has no keystroke for).
bool key_for_press(SDL_Keycode sym, std::uint16_t mod, pc::keystroke& out);

// The scan code of the US key that gives the ASCII character c (with or
// without shift); 0 when no key gives it.
std::uint8_t scan_for_char(char c);

// The keystrokes for a piece of text input (UTF-8): ASCII as typed, Arabic
// letters as the US character of their key on the Arabic keyboard (a text
// of exactly lam and an alef is the lam-alef key). Other
// characters are dropped. Returns the number stored in out (at most max).
int keys_for_text(const char* utf8, pc::keystroke* out, int max);

} // namespace display
