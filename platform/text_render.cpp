#include "platform/text_render.h"

#include "platform/latin_fonts.h"

namespace pc {

void render_text_screen(const machine& m, bool cursor_on, bool blink_on, std::uint8_t* indices)
{
    const int cx = m.cursor_x.load(std::memory_order_relaxed);
    const int cy = m.cursor_y.load(std::memory_order_relaxed);
    const bool cursor = cursor_on && m.cursor_visible.load(std::memory_order_relaxed) != 0;
    for (int row = 0; row < text_rows; ++row) {
        for (int col = 0; col < text_columns; ++col) {
            const text_cell cell = m.text[row][col];
            const auto fg = static_cast<std::uint8_t>(cell.attr & 15);
            const auto bg = static_cast<std::uint8_t>((cell.attr >> 4) & 7);
            const bool hidden = (cell.attr & 0x80) != 0 && !blink_on;
            const bool here = cursor && row == cy && col == cx;
            const std::uint8_t* glyph = latin_glyph_8x14(cell.ch);
            for (int y = 0; y < text_cell_height; ++y) {
                std::uint8_t bits = hidden ? 0 : glyph[y];
                if (here && y >= text_cursor_first_row && y <= text_cursor_last_row) bits = 0xFF;
                std::uint8_t* out = indices + (row * text_cell_height + y) * text_frame_width + col * text_cell_width;
                for (int x = 0; x < text_cell_width; ++x) out[x] = (bits & (0x80 >> x)) != 0 ? fg : bg;
            }
        }
    }
}

} // namespace pc
