// The display's settings, taken from the environment (platform/settings.h,
// where the programs check them before a display is started).
#pragma once

#include <string>

#include "platform/settings.h"

namespace display {

using settings = pc::window_settings;

// A setting that cannot be used is left at its default and described in
// `error` (when given); the display then refuses to start.
inline settings read_settings(std::string* error = nullptr) { return pc::read_window_settings(error); }

} // namespace display
