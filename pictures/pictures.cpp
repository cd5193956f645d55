#include "pictures/pictures.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "pictures/region_map_data.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "toolkit/drawing.h"
#include "toolkit/fail.h"
#include "toolkit/outline.h"
#include "toolkit/text.h"

namespace pictures {

using namespace toolkit;

static_assert(horse_file_words <= glyph_buffer_words, "the horse frames must fit the glyph buffer");

std::string horse_problem(const std::uint8_t* data, std::size_t size)
{
    if (size != horse_file_bytes)
        return "is " + std::to_string(size) + " bytes, not the " + std::to_string(horse_file_bytes) + " of 11 frames";
    for (int k = 0; k < horse_frames; ++k)
        if (!pc::image_fits(data + static_cast<std::size_t>(k) * horse_frame_bytes, horse_frame_bytes))
            return "has a frame larger than its slot (frame " + std::to_string(k) + ")";
    return {};
}

void load_horse()
{
    // Read beside the buffer, so that a damaged file never reaches it.
    static std::uint8_t bytes[horse_file_bytes];
    std::size_t got = read_data_file("horse.img", bytes, sizeof bytes);
    if (std::string why = horse_problem(bytes, got); !why.empty()) fail_damaged("horse.img", "horse.img " + why);
    std::memcpy(glyph_buffer, bytes, sizeof bytes);
}

const void* horse_frame(int k)
{
    return reinterpret_cast<const std::uint8_t*>(glyph_buffer) + static_cast<std::size_t>(k) * horse_frame_bytes;
}

std::size_t horse_frame_room(int k) { return sizeof glyph_buffer - static_cast<std::size_t>(k) * horse_frame_bytes; }

void set_region_map_view()
{
    outline_scale_x = region_map_scale_x;
    outline_scale_y = region_map_scale_y;
    outline_origin_x = region_map_origin_x;
    outline_origin_y = region_map_origin_y;
}

void draw_region_map()
{
    const std::int16_t* lists[region_outline_count] = {region_outline_1, region_outline_2, region_outline_3,
                                                       region_outline_4, region_outline_5, region_outline_6};
    for (int i = 0; i < region_outline_count; ++i) draw_outline(lists[i], 2 * region_outline_points[i] - 1);
    clear_box(2, 151, 638, 210);
    pc::setcolor(pc::WHITE);
    pc::rectangle(3, 1, 638, 151);
    pc::rectangle(4, 2, 637, 152);
    for (const region_seed& s : region_seeds) fill_outline(s.x, s.y, s.colour, 15, pc::SOLID_FILL);
}

} // namespace pictures
