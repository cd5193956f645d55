// The country browser: the selection screen, then a chosen country's menu
// with its sheets, flag and anthem.
#pragma once

namespace geography {

// Runs the browser until the pupil leaves the selection screen with Esc.
void browse_countries();

// The country menu of one country: 1 when a sheet or the flag screen has
// ended (show the menu again), 0 after Esc (back to the selection screen).
int country_menu(int country);

// Plays the country's record of "anthems.dat"; country 11, and a country
// whose record holds no tune, only beep.
// Returns false where it only sounded the bell (no tune is stored).
bool play_country_anthem(int country);

} // namespace geography
