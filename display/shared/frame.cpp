#include "display/shared/frame.h"

#include <cstring>

#include "platform/png.h"

namespace display {

namespace {

// The driver's default graphics cursor, an arrow with its hot spot at the
// tip: AND mask (screen) and XOR mask (cursor), one row per word, most
// significant bit leftmost.
constexpr std::uint16_t arrow_screen_mask[16] = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F,
};
constexpr std::uint16_t arrow_cursor_mask[16] = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

std::uint32_t argb_of(pc::rgb c) { return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

} // namespace

bool shows_text(const pc::machine& m) { return m.video_mode.load(std::memory_order_relaxed) != pc::mode_graphics; }

bool mouse_cursor_shown(const pc::machine& m)
{
    return !shows_text(m) && m.driver_reset.load(std::memory_order_relaxed) != 0 &&
           m.cursor_counter.load(std::memory_order_relaxed) >= 0;
}

void draw_mouse_cursor(std::uint8_t* indices, int width, int height, int x, int y)
{
    // The position comes from the channel: an arrow wholly off the picture
    // draws nothing (and x + 15 may not even exist).
    if (x <= -16 || x >= width || y <= -16 || y >= height) return;
    for (int row = 0; row < 16; ++row) {
        int py = y + row;
        if (py < 0 || py >= height) continue;
        for (int col = 0; col < 16; ++col) {
            int px = x + col;
            if (px < 0 || px >= width) continue;
            std::uint16_t bit = static_cast<std::uint16_t>(0x8000u >> col);
            std::uint8_t& p = indices[py * width + px];
            if ((arrow_screen_mask[row] & bit) == 0) p = 0;
            if ((arrow_cursor_mask[row] & bit) != 0) p ^= 0x0F;
        }
    }
}

void compose_page(const pc::machine& m, bool cursor, std::uint8_t* indices)
{
    std::uint32_t page = m.visual_page.load(std::memory_order_relaxed) & 1;
    std::memcpy(indices, m.pages[page], sizeof m.pages[page]);
    if (cursor)
        draw_mouse_cursor(indices, pc::page_width, pc::page_height, m.mouse_x.load(std::memory_order_relaxed),
                          m.mouse_y.load(std::memory_order_relaxed));
}

void apply_palette(const pc::machine& m, const std::uint8_t* indices, int count, std::uint32_t* argb)
{
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = argb_of(pc::ega_colour(m.palette[i].load(std::memory_order_relaxed) & 63));
    for (int i = 0; i < count; ++i) argb[i] = colours[indices[i] & 15];
}

void compose_text(const pc::machine& m, bool cursor_on, bool blink_on, std::uint8_t* indices, std::uint32_t* argb)
{
    pc::render_text_screen(m, cursor_on, blink_on, indices);
    apply_palette(m, indices, text_frame_width * text_frame_height, argb);
}

} // namespace display
