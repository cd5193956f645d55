// Graphics start-up and small drawing helpers every program carries.
#pragma once

namespace toolkit {

void open_graphics();
void clear_box(int x1, int y1, int x2, int y2);
// A box filled solid in one colour and framed in another; the frame colour
// stays the drawing colour.
void framed_bar(int x1, int y1, int x2, int y2, int fill_colour, int frame_colour);

} // namespace toolkit
