// The display's settings, taken from the environment.
#pragma once

namespace display {

struct settings {
    double scale;     // TELLORA_SCALE: screen rows per output row; 0 = fit the desktop
    bool fullscreen;  // TELLORA_FULLSCREEN=1
    bool smooth;      // TELLORA_SMOOTH=1
    int volume;       // TELLORA_VOLUME, 0..100
};

settings read_settings();

} // namespace display
