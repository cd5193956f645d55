// horse-tool: writes "horse.img", the eleven frames of the galloping horse
// of the model file (tools/history_art/horse.txt), and on request a review
// sheet of the frames as a PNG.
//
//   horse-tool MODEL.txt HORSE.img [SHEET.png]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/png.h"
#include "tools/common/tool_files.h"
#include "tools/history_art/horse.h"

namespace {

std::vector<pc::rgb> ega_palette()
{
    constexpr int values[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    std::vector<pc::rgb> p;
    for (int v : values) p.push_back(pc::ega_colour(v));
    return p;
}

// The frames in a grid of four columns, three times as large.
bool write_sheet(const art::horse_model& model, const char* path)
{
    constexpr int z = 3, gap = 4, columns = 4;
    constexpr int cw = (art::horse_width + gap) * z, ch = (art::horse_height + gap) * z;
    constexpr int rows = (art::horse_frames + columns - 1) / columns;
    int w = cw * columns, h = ch * rows;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(w) * h, 7);
    for (int k = 0; k < art::horse_frames; ++k) {
        std::vector<std::uint8_t> f = art::horse_frame(model, k);
        int ox = k % columns * cw, oy = k / columns * ch;
        for (int y = 0; y < art::horse_height * z; ++y)
            for (int x = 0; x < art::horse_width * z; ++x)
                sheet[static_cast<std::size_t>(oy + y) * w + ox + x] =
                    f[static_cast<std::size_t>(y / z) * art::horse_width + x / z];
    }
    return pc::write_png_indexed(path, sheet.data(), w, h, ega_palette());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) return tool::usage("usage: horse-tool MODEL.txt HORSE.img [SHEET.png]\n");
    std::string text;
    if (!tool::read_whole(argv[1], text)) return tool::cannot_read("horse-tool", argv[1]);
    art::horse_model model;
    try {
        model = art::read_horse_model(text, argv[1]);
    } catch (const std::exception& e) {
        return tool::fail("horse-tool", e.what());
    }
    if (!tool::write_whole(argv[2], art::horse_file(model))) return tool::cannot_write("horse-tool", argv[2]);
    if (argc == 4 && !write_sheet(model, argv[3])) return tool::cannot_write("horse-tool", argv[3]);
    return 0;
}
