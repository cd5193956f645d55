// The image layout of getimage and putimage, shared by the graphics library,
// the tools that write picture files and the tests that read them back.
//
//   bytes 0-1  width - 1, 16-bit little-endian
//   bytes 2-3  height - 1, 16-bit little-endian
//   then, for each row from the top, the four bit planes in the order
//   plane 0 (colour bit 0) to plane 3 (colour bit 3), each ceil(width / 8)
//   bytes, most significant bit leftmost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

constexpr std::size_t image_header_bytes = 4;

// Bytes one plane of one row takes.
constexpr std::size_t image_plane_bytes(int width) { return (static_cast<std::size_t>(width) + 7) / 8; }

// Bytes of an image of the given size, header included, as imagesize reports
// it (the library counts two spare bytes after the rows).
constexpr std::size_t image_bytes(int width, int height)
{
    return image_plane_bytes(width) * 4 * static_cast<std::size_t>(height) + 6;
}

// Bytes the rows of an image occupy after its header (no spare bytes).
constexpr std::size_t image_row_bytes(int width) { return image_plane_bytes(width) * 4; }

// Width and height from a header, or false when fewer than 4 bytes exist.
bool image_size(const void* image, std::size_t available, int& width, int& height);

// Whether `room` bytes hold an image's header and every row it declares
// (the two spare bytes not counted).
bool image_fits(const void* image, std::size_t room);

// Rows of the image whose data actually lies within `available` bytes.
int image_rows_present(const void* image, std::size_t available);

// Colour index (0..15) of pixel (x, y) of an image; the caller keeps x, y
// inside the image and the row inside the available data.
std::uint8_t image_pixel(const std::uint8_t* image, int width, int x, int y);

// Encodes a width x height block of colour indices (row-major) as an image.
std::vector<std::uint8_t> encode_image(const std::uint8_t* pixels, int width, int height);

// Decodes an image into row-major colour indices; rows missing from the data
// decode as colour 0.
std::vector<std::uint8_t> decode_image(const void* image, std::size_t available, int& width, int& height);

} // namespace pc
