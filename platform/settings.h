// The settings of a run, taken from the environment: a value that cannot be
// used ends the run at once with a message (exit code 2), before anything
// else happens, rather than being taken in silence.
#pragma once

#include <string>

namespace pc {

// The window's settings, read by the display process.
struct window_settings {
    double scale;    // TELLORA_SCALE: screen rows per output row; 0 = fit the desktop
    bool fullscreen; // TELLORA_FULLSCREEN=1
    bool smooth;     // TELLORA_SMOOTH=1
    int volume;      // TELLORA_VOLUME, 0..100
};

// A window setting that cannot be used is left at its default and described
// in `error` (when given).
window_settings read_window_settings(std::string* error = nullptr);

// What is wrong with the run's settings (the window's among them), or
// nothing: TELLORA_CLOCK (virtual or real), TELLORA_DISPLAY (headless or
// window), TELLORA_MOUSE, TELLORA_FULLSCREEN and TELLORA_SMOOTH (0 or 1),
// TELLORA_FAULT_AT and TELLORA_FAULT_DELAY_MS (whole numbers),
// TELLORA_FAULT_NO_EXCHANGE (0 or 1). An empty value is an unset one.
std::string run_setting_error();

} // namespace pc
