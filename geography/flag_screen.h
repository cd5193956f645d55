// The flag screen: the country's flag raised up a pole, waving until the
// pupil confirms, with two more copies below.
#pragma once

namespace geography {

// Starts from any screen and returns after Enter, a click or Esc. A country
// outside 1 to 21 is refused: nothing is drawn.
void show_flag(int country);

// One pass of the waving: the six strips pasted on the raised flag, odd
// strips one row higher than even ones or the other way round by phase.
void wave_flag(int phase);

// Copies the six strips of the bottom-left flag into the glyph buffer.
void capture_flag_strips();

} // namespace geography
