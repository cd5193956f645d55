// Screenshots of the machine: indexed PNG files with the palette in force, so
// that colour indices can be read back exactly.
#include <fstream>
#include <vector>

#include "platform/internal.h"
#include "platform/latin_fonts.h"
#include "platform/png.h"

namespace pc {

namespace {

std::vector<rgb> machine_palette()
{
    machine& m = the_machine();
    std::vector<rgb> pal;
    for (int i = 0; i < 16; ++i) pal.push_back(ega_colour(m.palette[i].load()));
    return pal;
}

// The text screen as the display shows it: 8 x 16 cells, 640 x 400 pixels.
std::vector<std::uint8_t> render_text_screen()
{
    machine& m = the_machine();
    std::vector<std::uint8_t> px(640 * 400, 0);
    for (int r = 0; r < text_rows; ++r)
        for (int c = 0; c < text_columns; ++c) {
            const text_cell& cell = m.text[r][c];
            const std::uint8_t* glyph = latin_glyph_8x16(cell.ch);
            std::uint8_t fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
            bool cursor = m.cursor_visible.load() && m.cursor_x.load() == c && m.cursor_y.load() == r;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x) {
                    bool on = (glyph[y] & (0x80 >> x)) || (cursor && y >= 14);
                    px[static_cast<std::size_t>(r * 16 + y) * 640 + c * 8 + x] = on ? fg : bg;
                }
        }
    return px;
}

} // namespace

bool write_shot(const std::string& path, int which)
{
    machine& m = the_machine();
    if (which == 0 && m.video_mode.load() == mode_text) {
        std::vector<std::uint8_t> px = render_text_screen();
        return write_png_indexed(path, px.data(), 640, 400, machine_palette());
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
