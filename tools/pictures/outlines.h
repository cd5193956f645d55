// Outline pictures: closed or open paths of points, written as an outline
// file (signed 16-bit little-endian pairs; a pair with both values negative
// moves the pen).
#pragma once

#include <string>
#include <vector>

namespace pictures {

struct point {
    double x, y;
};
using path = std::vector<point>;

// Paths in outline_picture units; each starts with a pen move.
struct outline_picture {
    std::vector<path> paths;
};

// Rounded to whole units; repeated points dropped. Empty when a value
// falls outside 1..32767 (a move needs both values positive).
std::string outline_bytes(const outline_picture& f);

// The four pictures.
outline_picture question_mark();
outline_picture palm_tree();
outline_picture coin();
// The shahada traced from a typeface, and the sword below it, fitted to
// `byte_limit` bytes; empty paths when the typeface cannot be read.
outline_picture inscription_and_sword(const std::string& font_path, std::size_t byte_limit);

// Points of an ellipse from angle a0 to a1 (degrees, counter-clockwise,
// y down on the screen), n + 1 points.
path arc(double cx, double cy, double rx, double ry, double a0, double a1, int n);

} // namespace pictures
