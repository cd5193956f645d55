#include "tools/pictures/outlines.h"

#include <cmath>
#include <cstdint>

namespace pictures {

namespace {

constexpr double pi = 3.14159265358979323846;

void put16(std::string& out, long v)
{
    auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
}

path closed(path p)
{
    p.push_back(p.front());
    return p;
}

// A band of half-width w on each side of a centre line.
path stroke_outline(const path& centre, double w)
{
    path left, right;
    for (std::size_t i = 0; i < centre.size(); ++i) {
        const point& a = centre[i == 0 ? 0 : i - 1];
        const point& b = centre[i + 1 < centre.size() ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        double nx = -dy / len, ny = dx / len;
        left.push_back({centre[i].x + w * nx, centre[i].y + w * ny});
        right.push_back({centre[i].x - w * nx, centre[i].y - w * ny});
    }
    path out = left;
    out.insert(out.end(), right.rbegin(), right.rend());
    return closed(out);
}

} // namespace

path arc(double cx, double cy, double rx, double ry, double a0, double a1, int n)
{
    path p;
    for (int i = 0; i <= n; ++i) {
        double a = (a0 + (a1 - a0) * i / n) * pi / 180;
        p.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return p;
}

std::string outline_bytes(const outline_picture& f)
{
    std::string out;
    for (const path& p : f.paths) {
        long px = -1, py = -1;
        for (std::size_t i = 0; i < p.size(); ++i) {
            long x = std::lround(p[i].x), y = std::lround(p[i].y);
            if (x < 1 || y < 1 || x > 32767 || y > 32767) return {};
            if (i > 0 && x == px && y == py) continue;
            put16(out, i == 0 ? -x : x);
            put16(out, i == 0 ? -y : y);
            px = x;
            py = y;
        }
    }
    return out;
}

// A bold question mark: the hook as a band round an ellipse that runs into
// the stem, and a round dot below. Drawn at 2.6 x 1.9 screen pixels a unit,
// its hook holds the point (30, 15) and its dot (30, 70).
outline_picture question_mark()
{
    path hook = arc(44, 25, 25, 19, 195, -45, 16);
    path stem = {{38, 47}, {36, 58}, {26, 58}, {26, 48}};
    path inner = arc(44, 25, 13, 9, -45, 195, 10);
    path band = hook;
    band.insert(band.end(), stem.begin(), stem.end());
    band.insert(band.end(), inner.begin(), inner.end());
    outline_picture f;
    f.paths.push_back(closed(band));
    path dot = arc(31, 70, 7, 7, 0, 360, 12);
    f.paths.push_back(dot);
    return f;
}

// A date palm: seven drooping fronds round the crown and a leaning trunk
// whose top is closed by the crown's lower edge. Drawn at 1.3 x 0.8 pixels
// a unit, the crown holds (80, 40) and the trunk (70, 130).
outline_picture palm_tree()
{
    struct frond {
        double angle, length, droop;
    } fronds[] = {{200, 68, 22}, {165, 70, 26}, {130, 58, 18}, {95, 48, 6}, {55, 60, 18}, {18, 70, 26}, {-15, 66, 22}};
    const point centre = {88, 46};
    path crown;
    crown.push_back({94, 60});
    for (const frond& fr : fronds) {
        double a = fr.angle * pi / 180, c = std::cos(a), s = -std::sin(a);
        auto at = [&](double along, double side, double sag) {
            return point{centre.x + c * along - s * side, centre.y + s * along + c * side + sag};
        };
        crown.push_back(at(12, -7, 0));
        crown.push_back(at(fr.length * 0.55, -6, fr.droop * 0.35));
        crown.push_back(at(fr.length, 0, fr.droop));
        crown.push_back(at(fr.length * 0.55, 6, fr.droop * 0.45));
    }
    crown.push_back({82, 60});
    outline_picture f;
    f.paths.push_back(closed(crown));
    // The trunk hangs from the crown's lower edge (82, 60)-(94, 60).
    f.paths.push_back({{82, 60}, {72, 100}, {62, 150}, {54, 196}, {76, 196}, {80, 150}, {86, 100}, {94, 60}});
    f.paths.push_back({{24, 198}, {110, 198}});
    return f;
}

// A coin with a rim and the dollar sign: the rim is the ring between two
// ellipses, the S a band round two arcs, and the bar shows above and below
// it. Drawn at 2.5 x 2.0 pixels a unit, the points (40, 7) and (40, 72) lie
// in the rim and (40, 20), (40, 35), (40, 53) in the S.
outline_picture coin()
{
    outline_picture f;
    f.paths.push_back(arc(40, 40, 38, 37, 90, 450, 28));
    f.paths.push_back(arc(40, 40, 32, 31, 90, 450, 24));
    path s = arc(40, 28, 11, 8, 30, 270, 9);
    path lower = arc(40, 44, 11, 8, 90, -150, 9);
    s.insert(s.end(), lower.begin() + 1, lower.end());
    f.paths.push_back(stroke_outline(s, 3.2));
    f.paths.push_back({{40, 12}, {40, 17}});
    f.paths.push_back({{40, 57}, {40, 66}});
    return f;
}

} // namespace pictures
