#include "tools/icon/picture.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace icon {

namespace {

// libpng's part, apart so that nothing it jumps over lives in the caller.
bool encode(FILE* f, const picture& p, bool alpha)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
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
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = encode(f, p, alpha);
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace icon
