// The comparisons of two countries chosen one after the other: their
// currencies, and their clocks.
#pragma once

namespace geography {

// The exchange between the two currencies in both directions, with both maps
// and the picture "dollar.dat"; returns after a confirmation, or at once
// when either choice is left with Esc.
void compare_rates();

// Two clocks: the first country's on the computer's clock, the second's
// shifted by the difference of their hour offsets, chiming on the quarter
// hours; returns after Enter, a click or Esc.
void compare_clocks();

// The hour the second clock shows.
int shifted_hour(int hour, int first, int second);

// Draws the three hands and the centre on page 1 and pastes
// (40, 160)-(155, 240) of page 1 at (x, y) on page 0: the hands' centre
// lands at (x + 60, y + 40).
void draw_clock_hands(int hour, int minute, int second, int x, int y);

} // namespace geography
