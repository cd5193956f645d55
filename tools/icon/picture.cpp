#include "tools/icon/picture.h"

#include <png.h>

#include <vector>

#include "tools/common/tool_files.h"

namespace icon {

namespace {

// libpng's part, apart so that nothing it jumps over lives in the caller.
void append(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void flush(png_structp) {}

bool encode(std::vector<std::uint8_t>& out, const picture& p, bool alpha)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(p.width) * 4);
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* src = p.rgba.data() + static_cast<std::size_t>(y) * p.width * 4;
        std::size_t n = 0;
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < (alpha ? 4 : 3); ++c) row[n++] = src[x * 4 + c];
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write_png(const std::string& path, const picture& p, bool alpha)
{
    std::vector<std::uint8_t> bytes;
    return encode(bytes, p, alpha) && tool::write_whole(path, bytes);
}

} // namespace icon
