// Indexed PNG files in the web edition, which has no libpng: the same
// picture (8-bit palette indices and the palette) in stored deflate blocks,
// which every PNG reader takes.
#include "platform/png.h"
#include "platform/backend.h"

#include <algorithm>

namespace pc {

namespace {

std::uint32_t crc_table[256];

std::uint32_t crc32(const std::uint8_t* p, std::size_t n, std::uint32_t c = 0)
{
    if (crc_table[1] == 0)
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t v = i;
            for (int k = 0; k < 8; ++k) v = v & 1 ? 0xEDB88320u ^ (v >> 1) : v >> 1;
            crc_table[i] = v;
        }
    c = ~c;
    for (std::size_t i = 0; i < n; ++i) c = crc_table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + at, data.size() + 4));
}

} // namespace

namespace backend {

std::vector<std::uint8_t> encode_png_indexed(const std::uint8_t* pixels, int width, int height,
                                             const std::vector<rgb>& palette)
{
    // Each row: filter byte 0, then the indices.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels + static_cast<std::size_t>(y) * width,
                   pixels + static_cast<std::size_t>(y + 1) * width);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    for (std::size_t at = 0; at < raw.size() || raw.empty();) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
        if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    std::vector<std::uint8_t> plte;
    for (const rgb& c : palette) plte.insert(plte.end(), {c.r, c.g, c.b});
    chunk(out, "PLTE", plte);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});

    return out;
}

} // namespace backend

} // namespace pc
