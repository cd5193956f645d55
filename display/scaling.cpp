#include "display/scaling.h"

#include <algorithm>
#include <cmath>

namespace display {

namespace {

// A sharp picture snaps to whole rows when that keeps at least this share
// of the height the window offers.
constexpr double snap_share = 0.85;

int width_for_height(int h) { return static_cast<int>(std::lround(h * 4.0 / 3.0)); }

int ceil_ratio(int a, int b) { return std::max(1, (a + b - 1) / b); }

} // namespace

viewport fit_viewport(int out_w, int out_h, int src_w, int src_h, bool smooth)
{
    out_w = std::max(out_w, 1);
    out_h = std::max(out_h, 1);
    int h = out_h;
    int w = width_for_height(h);
    if (w > out_w) {
        w = out_w;
        h = std::max(1, static_cast<int>(std::lround(w * 3.0 / 4.0)));
    }
    if (!smooth) {
        int rows = h / src_h;
        if (rows >= 1 && rows * src_h >= snap_share * h) {
            h = rows * src_h;
            w = std::min(out_w, width_for_height(h));
        }
    }
    viewport v{};
    v.w = w;
    v.h = h;
    v.x = (out_w - w) / 2;
    v.y = (out_h - h) / 2;
    v.pre_x = smooth ? 1 : ceil_ratio(w, src_w);
    v.pre_y = smooth ? 1 : ceil_ratio(h, src_h);
    return v;
}

void output_to_screen(const viewport& v, double x, double y, int screen_w, int screen_h, int& sx, int& sy)
{
    double fx = (x - v.x) / v.w;
    double fy = (y - v.y) / v.h;
    sx = std::clamp(static_cast<int>(std::floor(fx * screen_w)), 0, screen_w - 1);
    sy = std::clamp(static_cast<int>(std::floor(fy * screen_h)), 0, screen_h - 1);
}

bool inside_picture(const viewport& v, double x, double y)
{
    return x >= v.x && y >= v.y && x < v.x + v.w && y < v.y + v.h;
}

void window_for_scale(double scale, int src_h, int& w, int& h)
{
    h = std::max(1, static_cast<int>(std::lround(scale * src_h)));
    w = width_for_height(h);
}

} // namespace display
