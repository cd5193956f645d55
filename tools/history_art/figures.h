// The narrator figures of the lesson pages, drawn as outline figures: each
// figure is a recipe of white outlines and flood fills (its body) and of
// small pictures of its eyes and mouth (its pieces), which figure-tool
// writes into history/figure_data.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// One step of a recipe, as history/figure_data.h reads it.
struct recipe_step {
    int op, a, b, c, d;
};
struct recipe_view {
    int origin_x, origin_y;
    float scale_x, scale_y;
};

struct figure_recipes {
    std::vector<recipe_view> views;
    std::vector<std::int16_t> points;
    std::vector<recipe_step> steps;
    int begin[5] = {};
};

// The four figures' recipes from the figure file (tools/history_art/figures.txt);
// `name` is the file's name in messages. Throws std::runtime_error naming the
// line of a fault.
figure_recipes build_figures(const std::string& text, const std::string& name);

// The generated source history/figure_data.cpp.
std::string figure_source(const figure_recipes& r);

} // namespace art
