// Colour pictures of the icon tool: 8-bit RGBA, row by row, written as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icon {

struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4
};

// Writes the picture as a PNG, RGBA when `alpha` is set and RGB otherwise,
// through a temporary file renamed over the old one. False on failure.
bool write_png(const std::string& path, const picture& p, bool alpha);

} // namespace icon
