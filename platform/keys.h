// Names and codes of the PC keyboard's keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace pc {

// Scan codes of the keys: the byte a key gives in the keystroke's high half,
// and the second byte getch returns after a 0 for a key without a character.
constexpr int scan_esc = 1;
constexpr int scan_backspace = 14;
constexpr int scan_tab = 15;
constexpr int scan_enter = 28;
constexpr int scan_space = 57;
constexpr int scan_f1 = 59;
constexpr int scan_f2 = 60;
constexpr int scan_f3 = 61;
constexpr int scan_f4 = 62;
constexpr int scan_f5 = 63;
constexpr int scan_f6 = 64;
constexpr int scan_f7 = 65;
constexpr int scan_f8 = 66;
constexpr int scan_f9 = 67;
constexpr int scan_f10 = 68;
constexpr int scan_home = 71;
constexpr int scan_up = 72;
constexpr int scan_pgup = 73;
constexpr int scan_left = 75;
constexpr int scan_right = 77;
constexpr int scan_end = 79;
constexpr int scan_down = 80;
constexpr int scan_pgdn = 81;
constexpr int scan_ins = 82;
constexpr int scan_del = 83;
// F1 to F10 with a modifier: these codes and the nine after each.
constexpr int scan_shift_f1 = 84;
constexpr int scan_ctrl_f1 = 94;
constexpr int scan_alt_f1 = 104;

// The keystroke a key of the given name gives: Enter, Esc, Up, Down, Left,
// Right, F1..F10, Backspace, Space, Tab, Home, End, PgUp, PgDn, Ins, Del, or
// one printable character.
bool key_by_name(std::string_view name, keystroke& k);

// Scan code of the US key that types an ASCII character (0 when none).
std::uint8_t us_scan_code(char c);

} // namespace pc
