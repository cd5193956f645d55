#include "history/pictures.h"

#include <cstddef>
#include <cstdio>

#include "history/region_map_data.h"
#include "platform/graphics.h"
#include "toolkit/fail.h"
#include "toolkit/outline.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace history {

using namespace toolkit;

static_assert(horse_file_words <= glyph_buffer_words, "the horse frames must fit the glyph buffer");

void load_horse()
{
    std::FILE* f = std::fopen("horse.img", "rb");
    if (!f) fail_open("horse.img");
    // How much was read is not looked at: a short file leaves the rest of
    // the buffer as it was.
    [[maybe_unused]] const std::size_t words = std::fread(glyph_buffer, 2, horse_file_words, f);
    std::fclose(f);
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
    pc::setcolor(15);
    pc::rectangle(3, 1, 638, 151);
    pc::rectangle(4, 2, 637, 152);
    for (const region_seed& s : region_seeds) fill_outline(s.x, s.y, s.colour, 15, pc::SOLID_FILL);
}

} // namespace history
