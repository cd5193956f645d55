// The fixed part of the 22 map views: outline scale and origin, the blocks
// each one draws, its window on page 1 and its frame. The fills that follow
// are in map_seeds.h.
#pragma once

#include <cstdint>

namespace geography {

constexpr int map_blocks = 11;
constexpr int map_words = 1540;

// 16-bit words of each block of "mapdataa", in file order.
constexpr int block_words[map_blocks] = {208, 146, 56, 142, 244, 122, 110, 142, 70, 108, 192};

constexpr int overview_view = 22;
constexpr int window_width = 175;
constexpr int window_height = 143;

struct view_block {
    int block; // 1 to 11
    int pairs; // pairs drawn; 0 for the whole block
};

struct view_recipe {
    float scale_x, scale_y;
    std::int16_t origin_x, origin_y;
    view_block blocks[6];
    int block_count;
    int window_x, window_y; // top-left corner of the window on page 1
    int frame_right;        // right edge of the frame (wider than the window in view 14)
    bool frame_first;       // the frame is drawn before the blocks
};

// Indexed by view number, 1 to 22 (entry 0 is unused; 22 is the overview,
// which has no window). The table is written by tools/map/build.js into
// map_seeds.cpp beside the fills, so that tool and program share one copy.
extern const view_recipe view_recipes[23];

} // namespace geography
