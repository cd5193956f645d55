#include "display/keymap.h"

#include "display/arabic_keys.h"
#include "platform/keys.h"
#include "platform/utf8.h"

namespace display {

namespace {

// The web edition's page takes its key table from these tables and the
// scan codes of platform/keys.h (web/gen_keys.py).

struct plain_key {
    SDL_Keycode sym;
    std::uint8_t scan;
    std::uint8_t ch;
};

// Keys that give the same keystroke whatever the modifiers.
constexpr plain_key plain_keys[] = {
    {SDLK_RETURN, pc::scan_enter, 13}, {SDLK_KP_ENTER, pc::scan_enter, 13},
    {SDLK_ESCAPE, pc::scan_esc, 27},   {SDLK_BACKSPACE, pc::scan_backspace, 8},
    {SDLK_UP, pc::scan_up, 0},         {SDLK_DOWN, pc::scan_down, 0},
    {SDLK_LEFT, pc::scan_left, 0},     {SDLK_RIGHT, pc::scan_right, 0},
    {SDLK_HOME, pc::scan_home, 0},     {SDLK_END, pc::scan_end, 0},
    {SDLK_PAGEUP, pc::scan_pgup, 0},   {SDLK_PAGEDOWN, pc::scan_pgdn, 0},
    {SDLK_INSERT, pc::scan_ins, 0},    {SDLK_DELETE, pc::scan_del, 0},
};

// The keypad without Num Lock: the editing keys printed on it.
constexpr plain_key keypad_keys[] = {
    {SDLK_KP_7, pc::scan_home, 0},     {SDLK_KP_8, pc::scan_up, 0},    {SDLK_KP_9, pc::scan_pgup, 0},
    {SDLK_KP_4, pc::scan_left, 0},     {SDLK_KP_6, pc::scan_right, 0}, {SDLK_KP_1, pc::scan_end, 0},
    {SDLK_KP_2, pc::scan_down, 0},     {SDLK_KP_3, pc::scan_pgdn, 0},  {SDLK_KP_0, pc::scan_ins, 0},
    {SDLK_KP_PERIOD, pc::scan_del, 0},
};

} // namespace

std::uint8_t scan_for_char(char c)
{
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E) return 0;
    return pc::us_scan_code(c);
}

bool key_for_press(SDL_Keycode sym, std::uint16_t mod, pc::keystroke& out)
{
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    const bool alt = (mod & KMOD_ALT) != 0;

    for (const auto& k : plain_keys)
        if (k.sym == sym) {
            out = {k.scan, k.ch};
            return true;
        }
    if ((mod & KMOD_NUM) == 0)
        for (const auto& k : keypad_keys)
            if (k.sym == sym) {
                out = {k.scan, k.ch};
                return true;
            }
    if (sym == SDLK_TAB) {
        out = {pc::scan_tab, static_cast<std::uint8_t>(shift ? 0 : 9)};
        return true;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        auto n = static_cast<std::uint8_t>(sym - SDLK_F1);
        int base = alt ? pc::scan_alt_f1 : ctrl ? pc::scan_ctrl_f1 : shift ? pc::scan_shift_f1 : pc::scan_f1;
        out = {static_cast<std::uint8_t>(base + n), 0};
        return true;
    }
    // Ctrl with a letter gives the control character; the host sends no
    // text for it.
    if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) {
        auto c = static_cast<char>('a' + (sym - SDLK_a));
        out = {scan_for_char(c), static_cast<std::uint8_t>(c & 0x1F)};
        return true;
    }
    return false;
}

int keys_for_text(const char* utf8, pc::keystroke* out, int max)
{
    std::string_view text = utf8;
    // Lam and an alef as one piece of text: the lam-alef key, which some
    // hosts send as its two letters.
    {
        std::size_t q = 0;
        if (q < text.size() && pc::next_code_point(text, q) == 0x0644 && q < text.size()) {
            char key = lam_alef_key_char(pc::next_code_point(text, q));
            if (key != 0 && q == text.size() && max > 0) {
                out[0] = {scan_for_char(key), static_cast<std::uint8_t>(key)};
                return 1;
            }
        }
    }
    int n = 0;
    std::size_t p = 0;
    while (p < text.size() && n < max) {
        std::uint32_t c = pc::next_code_point(text, p);
        char key = c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : arabic_key_char(c);
        if (key != 0) out[n++] = {scan_for_char(key), static_cast<std::uint8_t>(key)};
    }
    return n;
}

} // namespace display
