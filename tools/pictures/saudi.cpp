// The inscription of Saudi Arabia's flag, traced from the glyph outlines of
// an Arabic typeface (the sword under it is a path of pictures.txt).
#include <cmath>

#include "tools/fonts/typeface.h"
#include "tools/pictures/outlines.h"
#include "tools/pictures/trace.h"

namespace pictures {

namespace {

// "There is no god but God, Muhammad is the messenger of God".
constexpr const char* shahada = "لا اله الا الله محمد رسول الله";

// Figure units: 2.3 screen pixels across and 1.5 down, so a unit shows
// about 2.3 : 2.06 on a 4:3 monitor; the text is stretched upward to match.
constexpr double pixels_per_unit = 5;   // tracing resolution
constexpr double text_width_units = 60; // from x 2 to 62
constexpr double upright = 2.3 / (1.5 * 1.37);
// Thuluth stands taller than the typeface's naskh: the letters are drawn
// this much higher than wide.
constexpr double tall = 2.4;

} // namespace

outline_picture inscription_and(const std::string& font_path, std::size_t byte_limit, const std::vector<path>& after)
{
    outline_picture f;
    fonts::typeface* face = fonts::open_typeface(font_path, 100, false);
    if (!face) return f;
    fonts::shaped_run run = fonts::shape_arabic(face, shahada);
    double scale = text_width_units * pixels_per_unit / run.advance;
    int width = static_cast<int>(text_width_units * pixels_per_unit) + 20;
    int height = 200;
    fonts::coverage c = fonts::render_run(face, run, scale, 10, width, height, 140, 0, scale * upright * tall);
    fonts::close_typeface(face);

    bitmap b;
    b.width = c.width;
    b.height = c.height;
    b.inside.resize(c.value.size());
    int top = height, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool in = c.at(x, y) >= 0.5f;
            b.inside[static_cast<std::size_t>(y) * width + x] = in;
            if (in) top = std::min(top, y), bottom = std::max(bottom, y);
        }
    std::vector<path> shapes;
    for (path& p : trace_boundaries(b)) {
        // Marks and specks too small to show at this size are left out.
        if (std::abs(signed_area(p)) < 2 * 2.5 * pixels_per_unit * pixels_per_unit) continue;
        for (point& q : p) q = {2 + (q.x - 10) / pixels_per_unit, 2 + (q.y - top) / pixels_per_unit};
        shapes.push_back(p);
    }

    outline_picture fixed;
    fixed.paths = after;
    std::size_t after_bytes = outline_bytes(fixed).size();
    // The finest tracing that fits.
    for (double tolerance = 0.3; tolerance < 5; tolerance += 0.05) {
        outline_picture t;
        for (const path& p : shapes) {
            path s = simplify_closed(p, tolerance);
            if (s.size() >= 4) t.paths.push_back(s);
        }
        if (outline_bytes(t).size() + after_bytes <= byte_limit) {
            f = t;
            break;
        }
    }
    f.paths.insert(f.paths.end(), after.begin(), after.end());
    return f;
}

} // namespace pictures
