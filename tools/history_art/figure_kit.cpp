#include "tools/history_art/figure_kit.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace art {

namespace {
constexpr double pi = 3.14159265358979323846;

// The screen coordinate draw_outline gives outline value v.
int screen_of(int origin, float scale, int v)
{
    return origin + static_cast<int>(std::floor(v * static_cast<double>(scale)));
}

int nearest(int origin, float scale, double target)
{
    int guess = static_cast<int>(std::lround((target - origin) / scale));
    int best = guess;
    for (int v = guess - 2; v <= guess + 2; ++v)
        if (std::fabs(screen_of(origin, scale, v) - target) < std::fabs(screen_of(origin, scale, best) - target))
            best = v;
    return best;
}
} // namespace

path arc(point c, double rx, double ry, double a0, double a1, int n)
{
    path p;
    for (int i = 0; i <= n; ++i) {
        double a = (a0 + (a1 - a0) * i / n) * pi / 180;
        p.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return p;
}

path curve(point p0, point p1, point p2, point p3, int n)
{
    path p;
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        p.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                     u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
    return p;
}

path join(std::initializer_list<path> parts)
{
    path out;
    for (const path& p : parts)
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (i == 0 && !out.empty() && std::hypot(out.back().x - p[0].x, out.back().y - p[0].y) < 0.5) continue;
            out.push_back(p[i]);
        }
    return out;
}

path closed(path p)
{
    p.push_back(p.front());
    return p;
}

int recipe_builder::ux(double x) const { return nearest(v_.origin_x, v_.scale_x, x); }
int recipe_builder::uy(double y) const { return nearest(v_.origin_y, v_.scale_y, y); }

void recipe_builder::begin_figure(int n) { r_.begin[n] = static_cast<int>(r_.steps.size()); }

void recipe_builder::view(int origin_x, int origin_y, float scale_x, float scale_y)
{
    v_ = {origin_x, origin_y, scale_x, scale_y};
    int k = -1;
    for (std::size_t i = 0; i < r_.views.size(); ++i) {
        const recipe_view& w = r_.views[i];
        if (w.origin_x == origin_x && w.origin_y == origin_y && w.scale_x == scale_x && w.scale_y == scale_y)
            k = static_cast<int>(i);
    }
    if (k < 0) {
        k = static_cast<int>(r_.views.size());
        r_.views.push_back(v_);
    }
    r_.steps.push_back({op_view, k, 0, 0, 0});
}

void recipe_builder::colour(int c) { r_.steps.push_back({op_colour, c, 0, 0, 0}); }

void recipe_builder::outline(std::initializer_list<path> strokes) { outline(std::vector<path>(strokes)); }

void recipe_builder::outline(const std::vector<path>& strokes)
{
    int first = static_cast<int>(r_.points.size());
    for (const path& s : strokes) {
        int px = 0, py = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            int x = ux(s[i].x), y = uy(s[i].y);
            if (i == 0) {
                // A move needs both values positive.
                if (x <= 0 || y <= 0) throw std::runtime_error("a stroke starts where no move can go");
                r_.points.push_back(static_cast<std::int16_t>(-x));
                r_.points.push_back(static_cast<std::int16_t>(-y));
            } else {
                if (x == px && y == py) continue;
                if (x < 0 && y < 0) throw std::runtime_error("a line point with both values negative");
                r_.points.push_back(static_cast<std::int16_t>(x));
                r_.points.push_back(static_cast<std::int16_t>(y));
            }
            px = x, py = y;
        }
    }
    int count = static_cast<int>(r_.points.size()) - first;
    r_.steps.push_back({op_outline, first, count, 0, 0});
}

void recipe_builder::fill(point seed, int colour, int pattern, int border)
{
    r_.steps.push_back({op_fill, ux(seed.x), uy(seed.y), colour, pattern | border << 8});
}

void recipe_builder::hidden(int x1, int y1, int x2, int y2) { r_.steps.push_back({op_hidden, x1, y1, x2, y2}); }

void recipe_builder::visible() { r_.steps.push_back({op_visible, 0, 0, 0, 0}); }

} // namespace art
