// The picture the monitor shows: the visible page through the palette with
// the mouse driver's cursor on top, or the text screen.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "platform/text_render.h"

namespace display {

using pc::text_frame_height;
using pc::text_frame_width;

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

// The text screen (text_frame_width x text_frame_height, 0xAARRGGBB) with
// the cursor when `cursor_on` and blinking characters drawn when `blink_on`;
// `indices` holds as many bytes and receives the colour indices. The same
// picture as a screenshot of the text screen.
void compose_text(const pc::machine& m, bool cursor_on, bool blink_on, std::uint8_t* indices, std::uint32_t* argb);

} // namespace display
