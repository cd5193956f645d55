#include "display/input.h"

#include "display/keymap.h"
#include "platform/keyboard.h"

namespace display {

namespace {

std::uint32_t button_bit(int sdl_button)
{
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

} // namespace

bool input_key(pc::machine& m, const SDL_KeyboardEvent& key)
{
    pc::keystroke k{};
    if (!key_for_press(key.keysym.sym, key.keysym.mod, k)) return false;
    return pc::store_key(m, k.scan, k.ch);
}

int input_text(pc::machine& m, const char* utf8)
{
    pc::keystroke keys[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    int n = keys_for_text(utf8, keys, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    int stored = 0;
    for (int i = 0; i < n; ++i)
        if (pc::store_key(m, keys[i].scan, keys[i].ch)) ++stored;
    return stored;
}

void input_pointer(pc::machine& m, const viewport& v, double x, double y)
{
    int sx = 0;
    int sy = 0;
    output_to_screen(v, x, y, pc::page_width, pc::page_height, sx, sy);
    m.mouse_x.store(sx);
    m.mouse_y.store(sy);
}

void input_button(pc::machine& m, int sdl_button, bool down)
{
    std::uint32_t bit = button_bit(sdl_button);
    if (bit == 0) return;
    if (down)
        m.mouse_buttons.fetch_or(bit);
    else
        m.mouse_buttons.fetch_and(~bit);
}

} // namespace display
