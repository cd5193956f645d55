// The display's settings, taken from the environment.
#pragma once

#include <string>

namespace display {

struct settings {
    double scale;    // TELLORA_SCALE: screen rows per output row; 0 = fit the desktop
    bool fullscreen; // TELLORA_FULLSCREEN=1
    bool smooth;     // TELLORA_SMOOTH=1
    int volume;      // TELLORA_VOLUME, 0..100
};

// A setting that cannot be used is left at its default and described in
// `error` (when given); the display then refuses to start.
settings read_settings(std::string* error = nullptr);

} // namespace display
