// The text screen as the monitor shows it, drawn once for the window and the
// screenshots alike: mode 3 of the EGA, 80 x 25 cells of 8 x 14 pixels
// (640 x 350, the shape of the graphics page), the underline cursor on rows
// 11 and 12 of its cell, colour indices shown through the machine's palette.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace pc {

constexpr int text_cell_width = 8;
constexpr int text_cell_height = 14;
constexpr int text_frame_width = text_columns * text_cell_width; // 640
constexpr int text_frame_height = text_rows * text_cell_height;  // 350
constexpr int text_cursor_first_row = 11;
constexpr int text_cursor_last_row = 12;

// Draws the text screen as colour indices into text_frame_width x
// text_frame_height bytes: the cursor when `cursor_on` (and shown), the
// blinking characters when `blink_on`.
void render_text_screen(const machine& m, bool cursor_on, bool blink_on, std::uint8_t* indices);

} // namespace pc
