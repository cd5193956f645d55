// The region map at the top of the screen, as the history module's lessons
// screen draws it, so that a marker point names the same place in both.
#pragma once

namespace lessonedit {

void draw_lesson_map();

} // namespace lessonedit
