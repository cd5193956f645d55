// The galloping horse of the history module's menu: a parametric side view
// whose legs follow the footfalls of the transverse gallop.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

constexpr int horse_width = 96;
constexpr int horse_height = 62;
constexpr int horse_frames = 11;
constexpr int horse_slot_bytes = 3008;

// Frame k of the run (0 to horse_frames - 1) as colour indices, row by row,
// on the yellow ground of the menu's picture.
std::vector<std::uint8_t> horse_frame(int k);

// The whole file: the frames in the image layout, each in its 3008-byte slot.
std::vector<std::uint8_t> horse_file();

} // namespace art
