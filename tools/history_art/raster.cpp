#include "tools/history_art/raster.h"

#include <algorithm>
#include <cmath>

namespace art {

canvas::canvas(int width, int height, int ss, std::uint8_t background)
    : w_(width), h_(height), ss_(ss), cells_(static_cast<std::size_t>(width * ss) * height * ss, background),
      order_(cells_.size(), 0)
{}

template <class Inside>
void canvas::paint(double x0, double y0, double x1, double y1, std::uint8_t colour, Inside inside)
{
    ++stamp_;
    int cx0 = std::max(0, static_cast<int>(std::floor(x0 * ss_)));
    int cy0 = std::max(0, static_cast<int>(std::floor(y0 * ss_)));
    int cx1 = std::min(w_ * ss_ - 1, static_cast<int>(std::ceil(x1 * ss_)));
    int cy1 = std::min(h_ * ss_ - 1, static_cast<int>(std::ceil(y1 * ss_)));
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            point p{(cx + 0.5) / ss_, (cy + 0.5) / ss_};
            std::size_t i = static_cast<std::size_t>(cy) * w_ * ss_ + cx;
            if (inside(p, cells_[i])) {
                cells_[i] = colour;
                order_[i] = stamp_;
            }
        }
}

void canvas::ellipse(point c, double rx, double ry, double angle, std::uint8_t colour, double grow)
{
    double r = std::max(rx, ry) + grow + 1;
    double ca = std::cos(angle), sa = std::sin(angle);
    double ax = rx + grow, ay = ry + grow;
    paint(c.x - r, c.y - r, c.x + r, c.y + r, colour, [&](point p, std::uint8_t) {
        double dx = p.x - c.x, dy = p.y - c.y;
        double u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
        return (u * u) / (ax * ax) + (v * v) / (ay * ay) <= 1.0;
    });
}

double segment_distance(point p, point a, point b, double& t)
{
    double vx = b.x - a.x, vy = b.y - a.y;
    double len2 = vx * vx + vy * vy;
    t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double qx = a.x + t * vx - p.x, qy = a.y + t * vy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}

void canvas::capsule(point a, point b, double r1, double r2, std::uint8_t colour, double grow)
{
    double r = std::max(r1, r2) + grow + 1;
    paint(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, colour,
          [&](point p, std::uint8_t) {
              double t;
              double d = segment_distance(p, a, b, t);
              return d <= r1 + (r2 - r1) * t + grow;
          });
}

void canvas::polygon(const std::vector<point>& pts, std::uint8_t colour, double grow)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (point q : pts) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    paint(x0 - grow - 1, y0 - grow - 1, x1 + grow + 1, y1 + grow + 1, colour, [&](point p, std::uint8_t) {
        bool in = false;
        double best = 1e9;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            point a = pts[j], b = pts[i];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
            if (grow > 0) {
                double t;
                best = std::min(best, segment_distance(p, a, b, t));
            }
        }
        return in || (grow > 0 && best <= grow);
    });
}

void canvas::recolour_ellipse(point c, double rx, double ry, std::uint8_t only, std::uint8_t colour)
{
    paint(c.x - rx - 1, c.y - ry - 1, c.x + rx + 1, c.y + ry + 1, colour, [&](point p, std::uint8_t now) {
        double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
        return now == only && dx * dx + dy * dy <= 1.0;
    });
}

std::vector<std::uint8_t> canvas::pixels() const
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int count[16] = {};
            std::uint32_t latest[16] = {};
            for (int sy = 0; sy < ss_; ++sy)
                for (int sx = 0; sx < ss_; ++sx) {
                    std::size_t i = static_cast<std::size_t>(y * ss_ + sy) * w_ * ss_ + x * ss_ + sx;
                    int c = cells_[i] & 15;
                    ++count[c];
                    latest[c] = std::max(latest[c], order_[i]);
                }
            int best = 0;
            for (int c = 1; c < 16; ++c)
                if (count[c] > count[best] || (count[c] == count[best] && latest[c] > latest[best])) best = c;
            out[static_cast<std::size_t>(y) * w_ + x] = static_cast<std::uint8_t>(best);
        }
    return out;
}

} // namespace art
