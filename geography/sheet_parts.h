// What a country's sheets share: the country's map as the country menu
// shows it, carried over to the sheet, and the title band.
#pragma once

namespace geography {

// Copies the map (225, 35)-(399, 177) of the country menu into the glyph
// buffer (the font waits in the stash), and pastes it at (x, y).
void cut_country_map();
void paste_country_map(int x, int y);

// The white title band with its brown frame, and the brown rule above the
// help line.
void draw_title_band();

} // namespace geography
