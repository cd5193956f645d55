// banner-tool: writes the banner file "map.dat" of the geography module's
// menu from the banner picture that build.js draws (253 x 131 colour
// indices, row by row): the 248-column picture and the 5-column strip right
// of it, each in the image layout of getimage with the two spare bytes that
// imagesize counts, back to back.
//
//   banner-tool BANNER.raw MAP.dat
#include <cstdio>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tools/common/tool_files.h"

namespace {

constexpr const char* name = "banner-tool";
constexpr int band_width = 253;
constexpr int band_height = 131;
constexpr int picture_width = 248;
constexpr int strip_width = band_width - picture_width;
constexpr std::size_t picture_bytes = 8125 * 2;
constexpr std::size_t strip_bytes = 265 * 2;

std::vector<std::uint8_t> columns(const std::vector<std::uint8_t>& band, int first, int width)
{
    std::vector<std::uint8_t> out;
    for (int y = 0; y < band_height; ++y)
        for (int x = first; x < first + width; ++x) out.push_back(band[static_cast<std::size_t>(y) * band_width + x]);
    return out;
}

std::vector<std::uint8_t> image_of(const std::vector<std::uint8_t>& band, int first, int width, std::size_t bytes)
{
    std::vector<std::uint8_t> img = pc::encode_image(columns(band, first, width).data(), width, band_height);
    img.resize(bytes, 0);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return tool::usage("usage: banner-tool BANNER.raw MAP.dat\n");
    std::vector<std::uint8_t> band;
    if (!tool::read_whole(argv[1], band)) return tool::cannot_read(name, argv[1]);
    if (band.size() != static_cast<std::size_t>(band_width) * band_height)
        return tool::fail(name, std::string(argv[1]) + " is not a " + std::to_string(band_width) + " x " +
                                    std::to_string(band_height) + " picture");
    for (std::uint8_t c : band)
        if (c > 15) return tool::fail(name, "colour " + std::to_string(c) + " out of range");
    std::vector<std::uint8_t> out = image_of(band, 0, picture_width, picture_bytes);
    std::vector<std::uint8_t> strip = image_of(band, picture_width, strip_width, strip_bytes);
    out.insert(out.end(), strip.begin(), strip.end());
    if (!tool::write_whole(argv[2], out)) return tool::cannot_write(name, argv[2]);
    return 0;
}
