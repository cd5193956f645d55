// The chart sheet: a country's population over five years as a bar chart,
// its map, and three numbers.
#pragma once

#include <cstdint>

namespace geography {

// Expects the country menu on display (the map at (225, 35)-(399, 177)),
// waits for a confirmation and returns. A country outside 1 to 21 is refused.
void show_chart_sheet(int country);

// Five 3-D bars scaled so that the largest value is `height` pixels tall,
// standing on y `base` from x `x0`, each `width` wide and 1.5 widths apart,
// with its value above it. A series with no positive value draws nothing.
void draw_bar_chart(const std::int32_t* values, int x0, int base, int height, int width);

// The height in pixels of each bar of draw_bar_chart (0 when it draws none).
void bar_heights(const std::int32_t* values, int height, std::int32_t* heights);

} // namespace geography
