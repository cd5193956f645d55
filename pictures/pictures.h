// The pictures of the history module that other programs draw too: the
// galloping horse and the landscape of the module's menu (also on the quiz
// engine's score screen) and the region map of the lessons screen (also in
// the lesson editor).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pictures {

// "horse.img": eleven frames in the image layout, each in a slot of 3008
// bytes, 33088 bytes in all, no header.
constexpr int horse_frames = 11;
constexpr int horse_frame_bytes = 3008;
constexpr int horse_file_bytes = horse_frames * horse_frame_bytes;
constexpr int horse_file_words = horse_file_bytes / 2;

// Reads "horse.img" into the glyph buffer (16544 words). A missing or
// damaged file ends the program through fail_open("horse.img"). The caller
// stashes the font first.
void load_horse();
// What is wrong with the bytes of "horse.img", or nothing: exactly 11 slots,
// each holding one whole image.
std::string horse_problem(const std::uint8_t* data, std::size_t size);
// Frame k (0 to 10) in the glyph buffer after load_horse, and the bytes
// that lie behind it in the buffer (for putimage).
const void* horse_frame(int k);
std::size_t horse_frame_room(int k);

// The landscape behind the horse: two hills and a small ridge between them,
// 25 points for draw_outline (last index 49). The menu draws it with scale
// 1.54 x 1.0 and origin (170, 16).
constexpr int landscape_points = 25;
constexpr int landscape_last = 2 * landscape_points - 1;
constexpr std::int16_t landscape_figure[2 * landscape_points] = {
    -20, -36, 43,  16,  55,  11,  60,  10,  65,  11,  75,  14,  80,  17,  91,  25,  108,
    40,  120, 31,  124, 26,  132, 17,  137, 13,  140, 11,  145, 10,  150, 11,  160, 14,
    165, 18,  172, 23,  184, 40,  -91, -25, 108, 20,  110, 19,  112, 20,  124, 25,
};

// The region map's outline scale and origin (the caller sets them).
constexpr float region_map_scale_x = 1.8f;
constexpr float region_map_scale_y = 1.1f;
constexpr int region_map_origin_x = 79;
constexpr int region_map_origin_y = 1;
// Sets the outline scale and origin of the region map.
void set_region_map_view();

// Draws the region map in the band x 3 to 638, y 1 to 152 with the outline
// origin and scale in force and the current drawing colour (15): the six
// outlines, a cleared strip (2, 151)-(638, 210), the double white frame and
// the fills of its areas.
void draw_region_map();

} // namespace pictures
