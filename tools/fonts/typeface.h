// A typeface opened for rendering: FreeType for outlines, HarfBuzz for
// shaping (so that each joining form gets the font's own contextual glyph).
#pragma once

#include <string>
#include <vector>

namespace fonts {

struct typeface;

// One shaped glyph: its id and its pen position, in pixels (x to the right,
// y up, the start of the run at 0).
struct placed_glyph {
    unsigned id;
    double x, y;
};

// A shaped run of text: glyphs in visual order and the total advance.
struct shaped_run {
    std::vector<placed_glyph> glyphs;
    double advance = 0;
    bool missing = false; // some character had no glyph in the typeface
};

// Coverage 0..1 per pixel of a width x height canvas, row-major, top row first.
struct coverage {
    int width = 0, height = 0;
    std::vector<float> value;
    float at(int x, int y) const { return value[static_cast<std::size_t>(y) * width + x]; }
};

// Opens a typeface file at an em size in pixels; null when the file cannot
// be read. `autohint` grid-fits outlines vertically (FreeType's light
// auto-hinter), which keeps baselines and strokes on whole rows.
typeface* open_typeface(const std::string& path, double pixel_size, bool autohint);
void close_typeface(typeface* face);

// Shapes UTF-8 text right to left as Arabic.
shaped_run shape_arabic(typeface* face, const std::string& utf8);

// Renders a shaped run into a canvas: glyph x is scaled by scale_x and
// shifted by dx; glyph y = 0 (the baseline) is the lower edge of row
// baseline_row, so a letter resting on the baseline ends in that
// row. `embolden` thickens strokes by that many pixels; scale_y squeezes
// a glyph vertically about the baseline.
//
// When `marks` is given, the marks of the run (dots, hamzas, maddas: small
// contours apart from the strokes) are not drawn into the result but each
// into a canvas of its own, so that the caller can place them.
coverage render_run(typeface* face, const shaped_run& run, double scale_x, double dx, int width, int height,
                    int baseline_row, double embolden = 0, double scale_y = 1, std::vector<coverage>* marks = nullptr);

} // namespace fonts
