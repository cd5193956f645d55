// The comparisons of two countries chosen one after the other: their
// currencies, and their clocks.
#pragma once

#include <string>

namespace geography {

// A rate as the rate screen writes it: two decimals ("234.40"), or the first
// two significant digits of a ratio below 0.01 ("0.00035").
std::string rate_text(float value);

// True for a currency's name (layout text) that ends in teh marbuta, which
// "one" after it agrees with: أوقية واحدة، ليرة واحدة.
bool feminine_unit(const char* unit);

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
