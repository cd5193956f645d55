// Screenshots for software centres: a shot of the 640 x 350 screen as the
// window shows it, at 4:3 (1280 x 960), each output pixel the area average
// of the screen pixels it covers.
#pragma once

#include <string>

#include "tools/icon/picture.h"

namespace icon {

constexpr int screenshot_width = 1280;
constexpr int screenshot_height = 960;

// False when `shot` is not an indexed PNG.
bool read_screenshot(const std::string& shot, picture& out);

} // namespace icon
