// State shared by the screens of the history module.
#pragma once

#include <cstdint>

namespace history {

// A point of the region map; x < 0 or y < 0 means no marker.
struct marker {
    std::int16_t x, y;
};
constexpr marker no_marker = {-1, -1};

// Column of a two-column list that holds the highlight: 1 is the right-hand
// column, 2 the left-hand one. Each list sets it to 1 when it starts.
inline int selected_column = 1;

// The page on show (its lines live on the hidden page): where its next line
// would be drawn, the rows of the hidden page that the text window shows,
// and whether the page's end record was read.
inline int next_line_y = 10;
inline int window_top = 10;
inline int window_bottom = 129;
inline int end_of_page = 0;
inline int title_length = 0;

// The band buffer of the menu's animation step: the 247 x 32 pixel part of
// the band (31 x 4 x 32 + 6 bytes).
constexpr int band_buffer_bytes = 3974;
inline std::uint8_t band_buffer[band_buffer_bytes];

} // namespace history
