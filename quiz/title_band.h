// The framed title band at the top of the quiz and score screens.
#pragma once

namespace quiz {

// Two white frames, the title drawn with the put operation `mode`, brown
// inside a red frame; then the frame of the screen below it.
void draw_title_band(const char* title, int mode);

} // namespace quiz
