#include "tools/pictures/outlines.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "tools/common/text_rows.h"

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

namespace {

// Four points round a palm frond from the crown's centre.
void frond(path& out, point centre, double angle, double length, double droop)
{
    double a = angle * pi / 180, c = std::cos(a), s = -std::sin(a);
    auto at = [&](double along, double side, double sag) {
        return point{centre.x + c * along - s * side, centre.y + s * along + c * side + sag};
    };
    out.push_back(at(12, -7, 0));
    out.push_back(at(length * 0.55, -6, droop * 0.35));
    out.push_back(at(length, 0, droop));
    out.push_back(at(length * 0.55, 6, droop * 0.45));
}

bool starts_number(const std::string& w)
{
    return std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-' || w[0] == '.';
}

// One part of a path, appended to `out`.
void part(tool::text_rows& rows, path& out)
{
    const std::string kind = rows.word();
    bool skip_first = false;
    path p;
    std::string what = kind;
    if (what == "after") {
        skip_first = true;
        what = rows.word();
    }
    if (what == "arc") {
        double cx = rows.number(), cy = rows.number(), rx = rows.number(), ry = rows.number();
        double a0 = rows.number(), a1 = rows.number();
        p = arc(cx, cy, rx, ry, a0, a1, rows.whole());
    } else if (what == "points") {
        do {
            double x = rows.number();
            p.push_back({x, rows.number()});
        } while (rows.more() && starts_number(rows.peek()));
    } else if (what == "frond") {
        double cx = rows.number(), cy = rows.number(), angle = rows.number(), length = rows.number();
        frond(p, {cx, cy}, angle, length, rows.number());
    } else if (what == "band" && !skip_first) {
        if (out.size() < 2) rows.fail("a band needs a path of two points or more");
        out = stroke_outline(out, rows.number());
        return;
    } else {
        rows.fail("no part \"" + kind + "\"");
    }
    out.insert(out.end(), p.begin() + (skip_first ? 1 : 0), p.end());
}

} // namespace

std::vector<named_picture> read_pictures(const std::string& text, const std::string& name)
{
    std::vector<named_picture> pictures;
    tool::text_rows rows(text, name);
    while (rows.next()) {
        const std::string command = rows.word();
        if (command == "picture") {
            pictures.push_back({rows.word(), {}, false});
            continue;
        }
        if (pictures.empty()) rows.fail("\"" + command + "\" before the first picture");
        named_picture& p = pictures.back();
        if (command == "inscription") {
            if (!p.f.paths.empty()) rows.fail("the inscription comes before the paths");
            p.inscription = true;
        } else if (command == "path") {
            path out;
            while (rows.more()) {
                if (rows.peek() == "closed") {
                    rows.word();
                    if (out.empty() || rows.more()) rows.fail("\"closed\" ends a path");
                    out = closed(out);
                    break;
                }
                part(rows, out);
            }
            if (out.empty()) rows.fail("an empty path");
            p.f.paths.push_back(out);
        } else {
            rows.fail("no command \"" + command + "\"");
        }
    }
    return pictures;
}

} // namespace pictures
