// Indexed PNG files: screenshots and review sheets keep their colour indices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct rgb {
    std::uint8_t r, g, b;
};

// Writes a width x height picture of palette indices as an 8-bit indexed PNG
// with the given palette. Returns false (and leaves no partial file behind)
// when the file cannot be written.
bool write_png_indexed(const std::string& path, const std::uint8_t* pixels, int width, int height,
                       const std::vector<rgb>& palette);

// Reads an indexed PNG back (used by tests): indices and palette. Returns
// false when the file is missing or not an indexed PNG.
bool read_png_indexed(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height,
                      std::vector<rgb>& palette);

// The colour an EGA palette value (0..63, bits rgbRGB) shows.
rgb ega_colour(int value);

} // namespace pc
