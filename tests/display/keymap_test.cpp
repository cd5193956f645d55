#include <gtest/gtest.h>

#include "display/keymap.h"

namespace {

struct press_case {
    SDL_Keycode sym;
    std::uint16_t mod;
    int scan;
    int ch;
};

// The keys that give no text, with the keystroke of a PC keyboard.
constexpr press_case presses[] = {
    {SDLK_RETURN, 0, 28, 13},      {SDLK_KP_ENTER, 0, 28, 13},
    {SDLK_ESCAPE, 0, 1, 27},       {SDLK_UP, 0, 72, 0},
    {SDLK_DOWN, 0, 80, 0},         {SDLK_LEFT, 0, 75, 0},
    {SDLK_RIGHT, 0, 77, 0},        {SDLK_F1, 0, 59, 0},
    {SDLK_F2, 0, 60, 0},           {SDLK_F10, 0, 68, 0},
    {SDLK_F1, KMOD_LSHIFT, 84, 0}, {SDLK_BACKSPACE, 0, 14, 8},
    {SDLK_TAB, 0, 15, 9},          {SDLK_TAB, KMOD_LSHIFT, 15, 0},
    {SDLK_HOME, 0, 71, 0},         {SDLK_END, 0, 79, 0},
    {SDLK_PAGEUP, 0, 73, 0},       {SDLK_PAGEDOWN, 0, 81, 0},
    {SDLK_INSERT, 0, 82, 0},       {SDLK_DELETE, 0, 83, 0},
    {SDLK_KP_8, 0, 72, 0},         {SDLK_KP_2, 0, 80, 0},
    {SDLK_c, KMOD_LCTRL, 0x2E, 3}, {SDLK_UP, KMOD_LSHIFT, 72, 0},
};

TEST(Keymap, KeysWithoutTextGiveThePcKeystroke)
{
    for (const auto& c : presses) {
        pc::keystroke k{};
        ASSERT_TRUE(display::key_for_press(c.sym, c.mod, k)) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(k.scan, c.scan) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(k.ch, c.ch) << SDL_GetKeyName(c.sym);
    }
}

// Keys that give text are taken from the text input only, so that no key
// is stored twice.
TEST(Keymap, KeysThatGiveTextStoreNothingOnThePress)
{
    for (SDL_Keycode sym : {SDLK_a, SDLK_z, SDLK_1, SDLK_SPACE, SDLK_SLASH, SDLK_KP_8, SDLK_LSHIFT, SDLK_F11}) {
        pc::keystroke k{};
        std::uint16_t mod = sym == SDLK_KP_8 ? KMOD_NUM : KMOD_NONE;
        EXPECT_FALSE(display::key_for_press(sym, mod, k)) << SDL_GetKeyName(sym);
        EXPECT_FALSE(display::key_for_press(sym, mod | KMOD_LSHIFT, k)) << SDL_GetKeyName(sym);
    }
}

TEST(Keymap, TextGivesTheScanCodeOfItsUsKey)
{
    struct {
        char c;
        int scan;
    } cases[] = {
        {' ', 57}, {'a', 0x1E}, {'A', 0x1E}, {'q', 0x10}, {'m', 0x32}, {'z', 0x2C}, {'1', 2},
        {'!', 2},  {'0', 11},   {')', 11},   {'-', 12},   {'=', 13},   {'[', 26},   {']', 27},
        {';', 39}, {'\'', 40},  {'"', 40},   {'`', 41},   {'~', 41},   {'\\', 43},  {',', 51},
        {'.', 52}, {'/', 53},   {'?', 53},   {'@', 3},    {'^', 7},    {'*', 9},    {'+', 13},
    };
    for (const auto& c : cases) EXPECT_EQ(display::scan_for_char(c.c), c.scan) << c.c;
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(display::scan_for_char(c), display::scan_for_char(static_cast<char>(c - 32)));
    EXPECT_EQ(display::scan_for_char('\t'), 0);
}

} // namespace
