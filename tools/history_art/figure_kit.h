// Drawing helpers of the figure recipes: curves in screen coordinates and a
// recipe builder that turns them into outline values of the view in force.
#pragma once

#include <initializer_list>
#include <vector>

#include "tools/history_art/figures.h"
#include "tools/history_art/raster.h"

namespace art {

using path = std::vector<point>;

// Points of an elliptic arc from angle a0 to a1 (degrees; 0 is right, 90
// down), n segments.
path arc(point c, double rx, double ry, double a0, double a1, int n);
// A cubic curve, n segments.
path curve(point p0, point p1, point p2, point p3, int n);
// Paths joined end to start (a shared point is kept once).
path join(std::initializer_list<path> parts);
// A closed path: the first point again at the end.
path closed(path p);

enum recipe_op { op_view, op_colour, op_outline, op_fill, op_hidden, op_visible };

class recipe_builder {
public:
    explicit recipe_builder(figure_recipes& r) : r_(r) {}

    void view(int origin_x, int origin_y, float scale_x, float scale_y);
    void colour(int c);
    // One outline list of strokes, each a move and lines; screen points.
    void outline(std::initializer_list<path> strokes);
    void outline(const std::vector<path>& strokes);
    // A flood fill at the screen point (the nearest outline point).
    void fill(point seed, int colour, int pattern = 1, int border = 15);
    void hidden(int x1, int y1, int x2, int y2);
    void visible();
    void begin_figure(int n);

private:
    int ux(double x) const;
    int uy(double y) const;

    figure_recipes& r_;
    recipe_view v_{0, 0, 1, 1};
};

} // namespace art
