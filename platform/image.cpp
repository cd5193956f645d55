#include "platform/image.h"

#include <cstring>

#include "platform/png.h"

namespace pc {

rgb ega_colour(int v)
{
    // Primary bits give 2/3 of full intensity, secondary bits 1/3.
    auto level = [](int primary, int secondary) {
        return static_cast<std::uint8_t>(primary * 0xAA + secondary * 0x55);
    };
    return {level((v >> 2) & 1, (v >> 5) & 1), level((v >> 1) & 1, (v >> 4) & 1), level(v & 1, (v >> 3) & 1)};
}

bool image_size(const void* image, std::size_t available, int& width, int& height)
{
    if (image == nullptr || available < image_header_bytes) {
        width = height = 0;
        return false;
    }
    const auto* b = static_cast<const std::uint8_t*>(image);
    width = (b[0] | (b[1] << 8)) + 1;
    height = (b[2] | (b[3] << 8)) + 1;
    return true;
}

bool image_fits(const void* image, std::size_t room)
{
    int w = 0, h = 0;
    if (!image_size(image, room, w, h)) return false;
    return image_header_bytes + image_row_bytes(w) * static_cast<std::size_t>(h) <= room;
}

int image_rows_present(const void* image, std::size_t available)
{
    int w = 0, h = 0;
    if (!image_size(image, available, w, h)) return 0;
    std::size_t row = image_row_bytes(w);
    std::size_t rows = (available - image_header_bytes) / row;
    return rows < static_cast<std::size_t>(h) ? static_cast<int>(rows) : h;
}

std::uint8_t image_pixel(const std::uint8_t* image, int width, int x, int y)
{
    std::size_t pb = image_plane_bytes(width);
    const std::uint8_t* row = image + image_header_bytes + static_cast<std::size_t>(y) * pb * 4;
    std::size_t byte = static_cast<std::size_t>(x) >> 3;
    int bit = 7 - (x & 7);
    std::uint8_t c = 0;
    for (int p = 0; p < 4; ++p) c |= static_cast<std::uint8_t>(((row[p * pb + byte] >> bit) & 1) << p);
    return c;
}

std::vector<std::uint8_t> encode_image(const std::uint8_t* pixels, int width, int height)
{
    std::size_t pb = image_plane_bytes(width);
    std::vector<std::uint8_t> out(image_header_bytes + pb * 4 * static_cast<std::size_t>(height), 0);
    out[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
    out[1] = static_cast<std::uint8_t>(((width - 1) >> 8) & 0xFF);
    out[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
    out[3] = static_cast<std::uint8_t>(((height - 1) >> 8) & 0xFF);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.data() + image_header_bytes + static_cast<std::size_t>(y) * pb * 4;
        for (int x = 0; x < width; ++x) {
            std::uint8_t c = pixels[static_cast<std::size_t>(y) * width + x];
            for (int p = 0; p < 4; ++p)
                if (c & (1 << p)) row[p * pb + (x >> 3)] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
        }
    }
    return out;
}

std::vector<std::uint8_t> decode_image(const void* image, std::size_t available, int& width, int& height)
{
    if (!image_size(image, available, width, height)) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height, 0);
    int rows = image_rows_present(image, available);
    const auto* b = static_cast<const std::uint8_t*>(image);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) out[static_cast<std::size_t>(y) * width + x] = image_pixel(b, width, x, y);
    return out;
}

} // namespace pc
