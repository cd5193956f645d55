// Screenshots of the machine: indexed PNG files with the palette in force, so
// that colour indices can be read back exactly.
#include <fstream>
#include <vector>

#include "platform/internal.h"
#include "platform/png.h"
#include "platform/text_render.h"

namespace pc {

namespace {

std::vector<rgb> machine_palette()
{
    machine& m = the_machine();
    std::vector<rgb> pal;
    for (int i = 0; i < 16; ++i) pal.push_back(ega_colour(m.palette[i].load()));
    return pal;
}

} // namespace

bool write_shot(const std::string& path, int which)
{
    machine& m = the_machine();
    if (which == 0 && m.video_mode.load() == mode_text) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(text_frame_width) * text_frame_height);
        render_text_screen(m, true, true, px.data());
        return write_png_indexed(path, px.data(), text_frame_width, text_frame_height, machine_palette());
    }
    int p = which == 0 ? static_cast<int>(m.visual_page.load()) : 1;
    return write_png_indexed(path, &m.pages[p][0][0], page_width, page_height, machine_palette());
}

bool write_text_screen(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << text_screen_dump();
    return static_cast<bool>(out);
}

} // namespace pc
