// The seed table of fill_country and the fills of the map views: data that
// tools/map/build.js places on its own outlines and writes to map_seeds.cpp.
#pragma once

#include <cstdint>

namespace geography {

// How a country is coloured on the overview.
enum seed_kind : std::uint8_t {
    seed_outline,      // flood fill at an outline point (scaled like the map)
    seed_screen_fill,  // flood fill from a fixed screen point
    seed_screen_pixel, // one pixel at a fixed screen point
};

struct country_seed {
    seed_kind kind;
    std::int16_t x, y;
};

// The seeds of country k are country_seeds[country_seed_first[k]] up to
// country_seeds[country_seed_first[k + 1]] (exclusive), k = 1 to 21.
extern const country_seed country_seeds[];
extern const int country_seed_first[23];

// One fill of a view, after its blocks and frame are drawn.
enum step_kind : std::uint8_t {
    step_country, // fill_country (a, colour)
    step_fill,    // solid flood fill from screen point (a, b) up to white
    step_outline, // fill_outline at outline point (a, b) up to white
};

struct view_step {
    step_kind kind;
    std::int16_t a, b;
    std::uint8_t colour;
};

struct view_fills {
    const view_step* steps;
    int count;
};

// Indexed by view number, 1 to 22.
extern const view_fills view_fill_table[23];

} // namespace geography
