// banner-tool: writes the banner file "map.dat" of the geography module's
// menu from the banner picture that build.js draws (253 x 131 colour
// indices, row by row): the 248-column picture and the 5-column strip right
// of it, each in the image layout of getimage with the two spare bytes that
// imagesize counts, back to back.
//
//   banner-tool BANNER.raw MAP.dat
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/image.h"

namespace {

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
    if (argc != 3) {
        std::fprintf(stderr, "usage: banner-tool BANNER.raw MAP.dat\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<std::uint8_t> band((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (band.size() != static_cast<std::size_t>(band_width) * band_height) {
        std::fprintf(stderr, "banner-tool: %s is not a %d x %d picture\n", argv[1], band_width, band_height);
        return 1;
    }
    for (std::uint8_t c : band)
        if (c > 15) {
            std::fprintf(stderr, "banner-tool: colour %d out of range\n", c);
            return 1;
        }
    std::vector<std::uint8_t> out = image_of(band, 0, picture_width, picture_bytes);
    std::vector<std::uint8_t> strip = image_of(band, picture_width, strip_width, strip_bytes);
    out.insert(out.end(), strip.begin(), strip.end());
    std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return f ? 0 : 1;
}
