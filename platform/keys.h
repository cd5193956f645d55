// Names and codes of the PC keyboard's keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace pc {

// The keystroke a key of the given name gives: Enter, Esc, Up, Down, Left,
// Right, F1..F10, Backspace, Space, Tab, Home, End, PgUp, PgDn, Ins, Del, or
// one printable character.
bool key_by_name(std::string_view name, keystroke& k);

// Scan code of the US key that types an ASCII character (0 when none).
std::uint8_t us_scan_code(char c);

} // namespace pc
