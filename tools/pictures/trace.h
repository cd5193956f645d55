// Outlines of a bitmap: the boundaries of its shapes as closed paths, and
// their simplification.
#pragma once

#include <vector>

#include "tools/pictures/outlines.h"

namespace pictures {

// A bitmap of width x height, row-major, true inside a shape.
struct bitmap {
    int width = 0, height = 0;
    std::vector<bool> inside;
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && inside[static_cast<std::size_t>(y) * width + x];
    }
};

// The boundaries between inside and outside pixels, along pixel edges, each
// a closed path (its first point repeated at the end) in pixel corner
// coordinates; outer boundaries run one way round, holes the other.
std::vector<path> trace_boundaries(const bitmap& b);

// Twice the signed area of a closed path (positive: clockwise on the screen).
double signed_area(const path& p);

// Douglas-Peucker simplification of a closed path to within `tolerance`.
path simplify_closed(const path& p, double tolerance);

} // namespace pictures
