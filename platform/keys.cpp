#include "platform/keys.h"

namespace pc {

namespace {

struct named_key {
    std::string_view name;
    std::uint8_t scan;
    std::uint8_t ch;
};

constexpr named_key named_keys[] = {
    {"Enter", 28, 13}, {"Esc", 1, 27},       {"Up", 72, 0},      {"Down", 80, 0}, {"Left", 75, 0},
    {"Right", 77, 0},  {"F1", 59, 0},        {"F2", 60, 0},      {"F3", 61, 0},   {"F4", 62, 0},
    {"F5", 63, 0},     {"F6", 64, 0},        {"F7", 65, 0},      {"F8", 66, 0},   {"F9", 67, 0},
    {"F10", 68, 0},    {"Backspace", 14, 8}, {"Space", 57, ' '}, {"Tab", 15, 9},  {"Home", 71, 0},
    {"End", 79, 0},    {"PgUp", 73, 0},      {"PgDn", 81, 0},    {"Ins", 82, 0},  {"Del", 83, 0},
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
    if (c == ' ') return 57;
    if (c == 13) return 28;
    if (c == 27) return 1;
    if (c == 8) return 14;
    if (c == 9) return 15;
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
