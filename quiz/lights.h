// The frame of coloured squares around the menu screen, whose colours run
// round while the menu waits.
#pragma once

namespace quiz {

void draw_lights();
// Rotates the light table by one place and loads it into palette entries
// 10 to 13.
void cycle_lights();

// The lights take one step every light_step_ms while the menu waits. Each
// square, the title band among them, changes colour four times a second
// and so flashes (brightens and darkens again) at most twice a second,
// within the three flashes a second that large flashing areas may take.
constexpr int light_step_ms = 250;
// The menu's idle step: cycle_lights when the next step is due.
void light_step();

} // namespace quiz
