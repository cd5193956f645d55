// The BIOS keyboard buffer: 16 keystrokes of (scan code, character).
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace pc {

// Stores a keystroke at the end of the buffer (keyboard service 5).
// Returns false when the buffer is full; the keystroke is then lost.
bool store_key(machine& m, std::uint8_t scan, std::uint8_t ch);

// Takes the first keystroke; false when the buffer is empty.
bool take_key(machine& m, keystroke& k);

// Looks at the first keystroke without taking it.
bool peek_key(machine& m, keystroke& k);

// Empties the buffer.
void clear_keys(machine& m);

// Keyboard service 5 of the running program's machine: 0 stored, 1 full.
int bios_store_key(int scan, int ch);

} // namespace pc
