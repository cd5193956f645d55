// A small supersampled painter for the pictures of the history module:
// shapes are painted in colour indices on a fine grid and then reduced to
// screen pixels by a vote of the fine cells.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

struct point {
    double x, y;
};

class canvas {
public:
    // A picture of width x height screen pixels, each split into ss x ss cells.
    canvas(int width, int height, int ss, std::uint8_t background);

    int width() const { return w_; }
    int height() const { return h_; }

    // Shapes in screen-pixel coordinates; `grow` widens a shape by that many
    // pixels all round (an outline is a grown shape painted first).
    void ellipse(point c, double rx, double ry, double angle, std::uint8_t colour, double grow = 0);
    // A limb: a segment whose width tapers from r1 at a to r2 at b.
    void capsule(point a, point b, double r1, double r2, std::uint8_t colour, double grow = 0);
    void polygon(const std::vector<point>& pts, std::uint8_t colour, double grow = 0);
    // Paints `colour` on cells of colour `only` inside the ellipse.
    void recolour_ellipse(point c, double rx, double ry, std::uint8_t only, std::uint8_t colour);

    // Screen pixels: each takes the colour most of its cells hold (ties go to
    // the colour painted later, which is the higher layer).
    std::vector<std::uint8_t> pixels() const;

private:
    template <class Inside> void paint(double x0, double y0, double x1, double y1, std::uint8_t colour, Inside inside);

    int w_, h_, ss_;
    std::vector<std::uint8_t> cells_;
    std::vector<std::uint32_t> order_; // paint order of each cell, for ties
    std::uint32_t stamp_ = 0;
};

// Distance of p from the segment a-b and the position t (0 to 1) of the
// nearest point along it.
double segment_distance(point p, point a, point b, double& t);

} // namespace art
