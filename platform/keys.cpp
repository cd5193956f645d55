#include "platform/keys.h"

namespace pc {

namespace {

struct named_key {
    std::string_view name;
    std::uint8_t scan;
    std::uint8_t ch;
};

constexpr named_key named_keys[] = {
    {"Enter", scan_enter, 13},
    {"Esc", scan_esc, 27},
    {"Up", scan_up, 0},
    {"Down", scan_down, 0},
    {"Left", scan_left, 0},
    {"Right", scan_right, 0},
    {"F1", scan_f1, 0},
    {"F2", scan_f2, 0},
    {"F3", scan_f3, 0},
    {"F4", scan_f4, 0},
    {"F5", scan_f5, 0},
    {"F6", scan_f6, 0},
    {"F7", scan_f7, 0},
    {"F8", scan_f8, 0},
    {"F9", scan_f9, 0},
    {"F10", scan_f10, 0},
    {"Backspace", scan_backspace, 8},
    {"Space", scan_space, ' '},
    {"Tab", scan_tab, 9},
    {"Home", scan_home, 0},
    {"End", scan_end, 0},
    {"PgUp", scan_pgup, 0},
    {"PgDn", scan_pgdn, 0},
    {"Ins", scan_ins, 0},
    {"Del", scan_del, 0},
};

// Unshifted and shifted characters of the US keyboard's rows, by scan code.
struct key_row {
    std::uint8_t first_scan;
    std::string_view plain;
    std::string_view shifted;
};

constexpr key_row rows[] = {
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

} // namespace

std::uint8_t us_scan_code(char c)
{
    if (c == ' ') return scan_space;
    if (c == 13) return scan_enter;
    if (c == 27) return scan_esc;
    if (c == 8) return scan_backspace;
    if (c == 9) return scan_tab;
    for (const key_row& r : rows) {
        std::size_t i = r.plain.find(c);
        if (i == std::string_view::npos) i = r.shifted.find(c);
        if (i != std::string_view::npos) return static_cast<std::uint8_t>(r.first_scan + i);
    }
    return 0;
}

bool key_by_name(std::string_view name, keystroke& k)
{
    for (const named_key& n : named_keys)
        if (n.name == name) {
            k = {n.scan, n.ch};
            return true;
        }
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) > 32 && static_cast<unsigned char>(name[0]) < 127) {
        k = {us_scan_code(name[0]), static_cast<std::uint8_t>(name[0])};
        return true;
    }
    return false;
}

} // namespace pc
