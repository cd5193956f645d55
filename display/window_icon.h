// The window's icon: the suite's icon (packaging/icons), as desktop
// applications show it in the title bar and the task switcher.
#pragma once

#include <SDL.h>

namespace display {

// Sets the icon of `window` from the 64-pixel icon built into the program;
// an icon that cannot be decoded leaves the window without one.
void set_window_icon(SDL_Window* window);

} // namespace display
