// The map views of the geography module: the overview of the region and the
// map of each country, drawn from the outline file "mapdataa".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace geography {

// Draws view 1 to 21 (the map of that country, composed on page 1 and pasted
// with a white frame at (x, y) on page 0) or view 22 (the overview, straight
// onto page 0; x and y unused). Changes the outline origin and scale, the
// fill style and the active page (page 0 at the end).
void draw_country_view(int view, int x, int y);

// What is wrong with the bytes of "mapdataa", or nothing: exactly its 11
// blocks, each starting with a move and each move followed by a line, every
// value within map_reach outline units of the origin. draw_country_view ends the program through
// fail_open on a missing or damaged file.
constexpr int map_reach = 1000;
std::string map_problem(const std::uint8_t* data, std::size_t size);

// The outline file's bytes, as draw_country_view reads them (a short file
// leaves the rest of its blocks undrawn), and a view drawn from them.
void take_map(const std::uint8_t* data, std::size_t size);
void draw_taken_view(int view, int x, int y);

// Colours one country on the map now on the screen, with the outline origin
// and scale in force: red (4) for the selected country, yellow (14) else.
void fill_country(int country, int colour);

} // namespace geography
