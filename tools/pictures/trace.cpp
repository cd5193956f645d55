#include "tools/pictures/trace.h"

#include <cmath>
#include <map>
#include <utility>

namespace pictures {

namespace {

using corner = std::pair<int, int>;

double distance_to_segment(const point& p, const point& a, const point& b)
{
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    if (len2 == 0) return std::hypot(p.x - a.x, p.y - a.y);
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

void simplify_span(const path& p, std::size_t first, std::size_t last, double tolerance, std::vector<bool>& keep)
{
    if (last <= first + 1) return;
    double worst = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        double d = distance_to_segment(p[i], p[first], p[last]);
        if (d > worst) worst = d, at = i;
    }
    if (worst <= tolerance) return;
    keep[at] = true;
    simplify_span(p, first, at, tolerance, keep);
    simplify_span(p, at, last, tolerance, keep);
}

} // namespace

std::vector<path> trace_boundaries(const bitmap& b)
{
    // Directed edges with the inside on the right (screen coordinates):
    // a clockwise walk round every shape.
    std::multimap<corner, corner> edges;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            if (!b.at(x, y)) continue;
            if (!b.at(x, y - 1)) edges.insert({{x, y}, {x + 1, y}});
            if (!b.at(x + 1, y)) edges.insert({{x + 1, y}, {x + 1, y + 1}});
            if (!b.at(x, y + 1)) edges.insert({{x + 1, y + 1}, {x, y + 1}});
            if (!b.at(x - 1, y)) edges.insert({{x, y + 1}, {x, y}});
        }
    std::vector<path> out;
    while (!edges.empty()) {
        auto it = edges.begin();
        corner start = it->first, at = it->second;
        edges.erase(it);
        path p = {{double(start.first), double(start.second)}};
        corner prev = start;
        while (at != start) {
            p.push_back({double(at.first), double(at.second)});
            auto range = edges.equal_range(at);
            if (range.first == range.second) break;
            // Where two shapes touch at a corner, turn right to keep them apart.
            auto pick = range.first;
            if (std::next(range.first) != range.second) {
                int dx = at.first - prev.first, dy = at.second - prev.second;
                corner right = {at.first - dy, at.second + dx};
                for (auto e = range.first; e != range.second; ++e)
                    if (e->second == right) pick = e;
            }
            prev = at;
            at = pick->second;
            edges.erase(pick);
        }
        p.push_back(p.front());
        out.push_back(p);
    }
    return out;
}

double signed_area(const path& p)
{
    double a = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    return a;
}

path simplify_closed(const path& p, double tolerance)
{
    if (p.size() < 4) return p;
    // Split at the point farthest from the start so both halves are spans.
    std::size_t far = 0;
    double best = -1;
    for (std::size_t i = 0; i < p.size(); ++i) {
        double d = std::hypot(p[i].x - p[0].x, p[i].y - p[0].y);
        if (d > best) best = d, far = i;
    }
    std::vector<bool> keep(p.size(), false);
    keep[0] = keep[far] = keep[p.size() - 1] = true;
    simplify_span(p, 0, far, tolerance, keep);
    simplify_span(p, far, p.size() - 1, tolerance, keep);
    path out;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (keep[i]) out.push_back(p[i]);
    return out;
}

} // namespace pictures
