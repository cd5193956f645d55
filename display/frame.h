// The picture the monitor shows: the visible page through the palette with
// the mouse driver's cursor on top, or the text screen.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace display {

constexpr int text_cell_width = 8;
constexpr int text_cell_height = 16;
constexpr int text_frame_width = pc::text_columns * text_cell_width;  // 640
constexpr int text_frame_height = pc::text_rows * text_cell_height;   // 400

// Whether the machine shows the text screen (else the graphics page).
bool shows_text(const pc::machine& m);

// Whether the mouse driver's cursor is on: shown by its counter, after a
// reset, in graphics mode.
bool mouse_cursor_shown(const pc::machine& m);

// The visible page as colour indices (640 x 350), with the mouse cursor
// drawn over it when `cursor` is set; the page itself is not touched.
void compose_page(const pc::machine& m, bool cursor, std::uint8_t* indices);

// Draws the driver's arrow with its tip at (x, y) over an index picture:
// the screen mask clears, the cursor mask inverts, as the driver does on
// the EGA.
void draw_mouse_cursor(std::uint8_t* indices, int width, int height, int x, int y);

// Colour indices to 0xAARRGGBB through the machine's palette.
void apply_palette(const pc::machine& m, const std::uint8_t* indices, int count, std::uint32_t* argb);

// The text screen (640 x 400, 0xAARRGGBB) with the cursor when `cursor_on`
// and blinking characters drawn when `blink_on`.
void compose_text(const pc::machine& m, bool cursor_on, bool blink_on, std::uint32_t* argb);

// The colour (0xAARRGGBB) of text attribute colour c (0..15).
std::uint32_t text_colour(int c);

} // namespace display
