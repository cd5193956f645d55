// The frame of coloured squares around the menu screen, whose colours run
// round while the menu waits.
#pragma once

namespace quiz {

void draw_lights();
// Rotates the light table by one place and loads it into palette entries
// 10 to 13.
void cycle_lights();

} // namespace quiz
