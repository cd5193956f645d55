#include "tools/icon/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/image.h"
#include "platform/png.h"
#include "tools/common/tool_files.h"

namespace icon {

namespace {

// The EGA palette values the suite starts with, per colour index.
constexpr int default_palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr int sea = 9;
constexpr int frame = 14;
// Rows of the screen are this much taller than columns are wide on 4:3.
constexpr double row_aspect = (640.0 / 350.0) * (3.0 / 4.0);

// Tile geometry in units of the icon's side.
constexpr double margin = 0.03;
constexpr double corner = 0.16;
constexpr double frame_width = 0.04;
constexpr double map_box = 0.84; // the map fits a centred square of this side
constexpr int subsamples = 8;

struct box {
    int x0, y0, x1, y1;
}; // banner pixels, x1 and y1 exclusive

// The banner's land: every pixel that is not sea.
box land_of(const indexed& b)
{
    box r{b.width, b.height, 0, 0};
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.index[static_cast<std::size_t>(y) * b.width + x] != sea) {
                r.x0 = std::min(r.x0, x);
                r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x + 1);
                r.y1 = std::max(r.y1, y + 1);
            }
    return r;
}

// Where the land lies on the unit tile: origin and size of one banner pixel.
struct placement {
    double x, y, px, py;
};

placement place(const box& land)
{
    double w = land.x1 - land.x0, h = (land.y1 - land.y0) * row_aspect;
    double unit = map_box / std::max(w, h);
    return {0.5 - w * unit / 2 - land.x0 * unit, 0.5 - h * unit / 2 - land.y0 * unit * row_aspect, unit,
            unit * row_aspect};
}

// Signed distance from (u, v) to the edge of the tile, negative inside.
double tile_distance(double u, double v)
{
    double half = 0.5 - margin - corner;
    double dx = std::max(std::abs(u - 0.5) - half, 0.0), dy = std::max(std::abs(v - 0.5) - half, 0.0);
    return std::sqrt(dx * dx + dy * dy) - corner;
}

std::string hex(pc::rgb c)
{
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

pc::rgb colour(int index) { return pc::ega_colour(default_palette[index & 15]); }

} // namespace

bool read_banner(const std::string& path, indexed& banner)
{
    std::vector<std::uint8_t> bytes;
    if (!tool::read_whole(path, bytes)) return false;
    int w = 0, h = 0;
    if (!pc::image_size(bytes.data(), bytes.size(), w, h)) return false;
    if (pc::image_rows_present(bytes.data(), bytes.size()) < h) return false;
    banner.index = pc::decode_image(bytes.data(), bytes.size(), banner.width, banner.height);
    return banner.width > 0 && banner.height > 0 && land_of(banner).x1 > 0;
}

picture draw_icon(const indexed& banner, int size)
{
    placement at = place(land_of(banner));
    picture p;
    p.width = p.height = size;
    p.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    double edge = std::max(frame_width, 1.0 / size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < subsamples; ++sy)
                for (int sx = 0; sx < subsamples; ++sx) {
                    double u = (x + (sx + 0.5) / subsamples) / size, v = (y + (sy + 0.5) / subsamples) / size;
                    double d = tile_distance(u, v);
                    if (d > 0) continue;
                    int c = d > -edge ? frame : sea;
                    if (c == sea) {
                        int bx = static_cast<int>(std::floor((u - at.x) / at.px));
                        int by = static_cast<int>(std::floor((v - at.y) / at.py));
                        if (bx >= 0 && by >= 0 && bx < banner.width && by < banner.height)
                            c = banner.index[static_cast<std::size_t>(by) * banner.width + bx];
                    }
                    pc::rgb k = colour(c);
                    r += k.r;
                    g += k.g;
                    b += k.b;
                    a += 1;
                }
            std::uint8_t* px = p.rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            if (a == 0) continue;
            px[0] = static_cast<std::uint8_t>(std::lround(r / a));
            px[1] = static_cast<std::uint8_t>(std::lround(g / a));
            px[2] = static_cast<std::uint8_t>(std::lround(b / a));
            px[3] = static_cast<std::uint8_t>(std::lround(255.0 * a / (subsamples * subsamples)));
        }
    return p;
}

picture draw_maskable(const indexed& banner, int size)
{
    // The tile's corners stay inside the safe circle (diameter 0.8): its
    // side is 0.8 / sqrt(2) of the square.
    int inner = static_cast<int>(std::lround(size * 0.8 / std::sqrt(2.0)));
    picture tile = draw_icon(banner, inner);
    picture p;
    p.width = p.height = size;
    p.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    pc::rgb back = colour(sea);
    int at = (size - inner) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* px = p.rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            double r = back.r, g = back.g, b = back.b;
            int tx = x - at, ty = y - at;
            if (tx >= 0 && ty >= 0 && tx < inner && ty < inner) {
                const std::uint8_t* t = tile.rgba.data() + (static_cast<std::size_t>(ty) * inner + tx) * 4;
                double a = t[3] / 255.0;
                r = t[0] * a + r * (1 - a);
                g = t[1] * a + g * (1 - a);
                b = t[2] * a + b * (1 - a);
            }
            px[0] = static_cast<std::uint8_t>(std::lround(r));
            px[1] = static_cast<std::uint8_t>(std::lround(g));
            px[2] = static_cast<std::uint8_t>(std::lround(b));
            px[3] = 255;
        }
    return p;
}

std::string icon_svg(const indexed& banner)
{
    constexpr double side = 256;
    box land = land_of(banner);
    placement at = place(land);
    char buf[256];
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    double inset = (margin + frame_width / 2) * side, rx = (corner - frame_width / 2) * side;
    std::snprintf(buf, sizeof buf,
                  "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" fill=\"%s\" "
                  "stroke=\"%s\" stroke-width=\"%.2f\"/>\n",
                  inset, inset, side - 2 * inset, side - 2 * inset, rx, hex(colour(sea)).c_str(),
                  hex(colour(frame)).c_str(), frame_width * side);
    s += buf;
    std::snprintf(buf, sizeof buf,
                  "<g transform=\"translate(%.4f %.4f) scale(%.5f %.5f)\" shape-rendering=\"crispEdges\">\n",
                  at.x * side, at.y * side, at.px * side, at.py * side);
    s += buf;
    // Each colour as rectangles: runs of a row, grown downwards while the
    // rows below repeat the same run.
    std::vector<bool> used(banner.index.size(), false);
    auto at_xy = [&](int x, int y) { return banner.index[static_cast<std::size_t>(y) * banner.width + x]; };
    for (int c = 0; c < 16; ++c) {
        if (c == sea) continue;
        std::string d;
        for (int y = land.y0; y < land.y1; ++y)
            for (int x = land.x0; x < land.x1; ++x) {
                if (at_xy(x, y) != c || used[static_cast<std::size_t>(y) * banner.width + x]) continue;
                int x1 = x;
                while (x1 < land.x1 && at_xy(x1, y) == c && !used[static_cast<std::size_t>(y) * banner.width + x1])
                    ++x1;
                int y1 = y + 1;
                auto run_below = [&](int row) {
                    for (int i = x; i < x1; ++i)
                        if (at_xy(i, row) != c || used[static_cast<std::size_t>(row) * banner.width + i]) return false;
                    return true;
                };
                while (y1 < land.y1 && run_below(y1)) ++y1;
                for (int row = y; row < y1; ++row)
                    for (int i = x; i < x1; ++i) used[static_cast<std::size_t>(row) * banner.width + i] = true;
                std::snprintf(buf, sizeof buf, "M%d %dh%dv%dh-%dz", x, y, x1 - x, y1 - y, x1 - x);
                d += buf;
            }
        if (d.empty()) continue;
        s += "<path fill=\"" + hex(colour(c)) + "\" d=\"" + d + "\"/>\n";
    }
    s += "</g>\n</svg>\n";
    return s;
}

} // namespace icon
