// Outline figures: closed or open paths of points, written as an outline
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

// Paths in outline units; each starts with a pen move.
struct outline_picture {
    std::vector<path> paths;
};

// Rounded to whole units; repeated points dropped. Empty when a value
// falls outside 1..32767 (a move needs both values positive).
std::string outline_bytes(const outline_picture& f);

// A picture of the picture file (tools/pictures/pictures.txt): the outline
// file it is written to and its paths; with `inscription`, the shahada
// traced from a typeface comes before them.
struct named_picture {
    std::string file;
    outline_picture f;
    bool inscription;
};

// The pictures of the picture file's text; `name` is the file's name in
// messages. Throws std::runtime_error naming the line of a fault.
std::vector<named_picture> read_pictures(const std::string& text, const std::string& name);

// The shahada traced from a typeface, and `after` (the sword) below it,
// fitted to `byte_limit` bytes; empty paths when the typeface cannot be
// read.
outline_picture inscription_and(const std::string& font_path, std::size_t byte_limit, const std::vector<path>& after);

// Points of an ellipse from angle a0 to a1 (degrees, counter-clockwise,
// y down on the screen), n + 1 points.
path arc(double cx, double cy, double rx, double ry, double a0, double a1, int n);

} // namespace pictures
