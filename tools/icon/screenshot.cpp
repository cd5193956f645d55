#include "tools/icon/screenshot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/png.h"

namespace icon {

namespace {

// How much of source pixel i output pixel o covers, for n source pixels
// spread over m output pixels: per output pixel, (first source, weights).
struct span {
    int first;
    std::vector<double> weight;
};

std::vector<span> spans(int n, int m)
{
    std::vector<span> out(static_cast<std::size_t>(m));
    double step = static_cast<double>(n) / m;
    for (int o = 0; o < m; ++o) {
        double a = o * step, b = (o + 1) * step;
        span& s = out[static_cast<std::size_t>(o)];
        s.first = static_cast<int>(std::floor(a));
        for (int i = s.first; i < n && i < b; ++i)
            s.weight.push_back((std::min(b, i + 1.0) - std::max(a, double(i))) / step);
    }
    return out;
}

} // namespace

bool read_screenshot(const std::string& shot, picture& out)
{
    std::vector<std::uint8_t> index;
    std::vector<pc::rgb> palette;
    int w = 0, h = 0;
    if (!pc::read_png_indexed(shot, index, w, h, palette) || w <= 0 || h <= 0) return false;
    std::vector<span> xs = spans(w, screenshot_width), ys = spans(h, screenshot_height);
    out.width = screenshot_width;
    out.height = screenshot_height;
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            double c[3] = {0, 0, 0};
            const span& sy = ys[static_cast<std::size_t>(y)];
            const span& sx = xs[static_cast<std::size_t>(x)];
            for (std::size_t j = 0; j < sy.weight.size(); ++j)
                for (std::size_t i = 0; i < sx.weight.size(); ++i) {
                    std::uint8_t k = index[static_cast<std::size_t>(sy.first + static_cast<int>(j)) * w + sx.first +
                                           static_cast<int>(i)];
                    pc::rgb p = k < palette.size() ? palette[k] : pc::rgb{0, 0, 0};
                    double wgt = sy.weight[j] * sx.weight[i];
                    c[0] += p.r * wgt;
                    c[1] += p.g * wgt;
                    c[2] += p.b * wgt;
                }
            std::uint8_t* px = out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4;
            for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(std::clamp(std::lround(c[k]), 0L, 255L));
        }
    return true;
}

} // namespace icon
