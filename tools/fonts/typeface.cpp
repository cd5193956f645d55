#include "tools/fonts/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fonts {

struct typeface {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    FT_Int32 load_flags = 0;
};

typeface* open_typeface(const std::string& path, double pixel_size, bool autohint)
{
    auto* t = new typeface;
    if (FT_Init_FreeType(&t->library) != 0) {
        delete t;
        return nullptr;
    }
    if (FT_New_Face(t->library, path.c_str(), 0, &t->face) != 0 ||
        FT_Set_Char_Size(t->face, 0, static_cast<FT_F26Dot6>(std::lround(pixel_size * 64)), 72, 72) != 0) {
        if (t->face) FT_Done_Face(t->face);
        FT_Done_FreeType(t->library);
        delete t;
        return nullptr;
    }
    t->load_flags =
        FT_LOAD_NO_BITMAP | (autohint ? (FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LIGHT) : FT_LOAD_NO_HINTING);
    t->font = hb_ft_font_create_referenced(t->face);
    // Advances and offsets come from the unhinted outlines, so that the
    // pen positions are the designer's.
    hb_ft_font_set_load_flags(t->font, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    return t;
}

void close_typeface(typeface* t)
{
    if (!t) return;
    hb_font_destroy(t->font);
    FT_Done_Face(t->face);
    FT_Done_FreeType(t->library);
    delete t;
}

shaped_run shape_arabic(typeface* t, const std::string& utf8)
{
    shaped_run run;
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_set_direction(buf, HB_DIRECTION_RTL);
    hb_buffer_set_script(buf, HB_SCRIPT_ARABIC);
    hb_buffer_set_language(buf, hb_language_from_string("ar", -1));
    hb_shape(t->font, buf, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    double pen = 0;
    for (unsigned i = 0; i < n; ++i) {
        if (info[i].codepoint == 0) run.missing = true;
        run.glyphs.push_back({info[i].codepoint, pen + pos[i].x_offset / 64.0, pos[i].y_offset / 64.0});
        pen += pos[i].x_advance / 64.0;
    }
    run.advance = pen;
    hb_buffer_destroy(buf);
    return run;
}

namespace {

struct span_target {
    coverage* canvas;
    int baseline_row;
};

// FreeType reports rows bottom-up from raster y = 0; the canvas row of
// raster row y is height - 1 - y.
void gray_spans(int y, int count, const FT_Span* spans, void* user)
{
    auto* target = static_cast<span_target*>(user);
    coverage& c = *target->canvas;
    int row = c.height - 1 - y;
    if (row < 0 || row >= c.height) return;
    for (int i = 0; i < count; ++i) {
        for (int x = spans[i].x; x < spans[i].x + spans[i].len; ++x) {
            if (x < 0 || x >= c.width) continue;
            float& v = c.value[static_cast<std::size_t>(row) * c.width + x];
            v = std::max(v, spans[i].coverage / 255.0f);
        }
    }
}

// Twice the signed area of contour c (from its points, on and off the
// curve alike: enough to tell the direction it runs).
double contour_area(const FT_Outline& o, int c)
{
    int first = c == 0 ? 0 : o.contours[c - 1] + 1, last = o.contours[c];
    double a = 0;
    for (int i = first; i <= last; ++i) {
        const FT_Vector& p = o.points[i];
        const FT_Vector& q = o.points[i == last ? first : i + 1];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a;
}

// Splits an outline into its strokes and its marks: a mark is a small
// contour that runs the same way as the letter's outer contours (a dot, a
// hamza, a madda), never a counter.
void split_marks(FT_Library lib, const FT_Outline& o, double mark_size, FT_Outline& body, FT_Outline& marks)
{
    double total = 0;
    for (int c = 0; c < o.n_contours; ++c) total += contour_area(o, c);
    std::vector<bool> is_mark(static_cast<std::size_t>(o.n_contours));
    int mark_points = 0, mark_contours = 0;
    for (int c = 0; c < o.n_contours; ++c) {
        int first = c == 0 ? 0 : o.contours[c - 1] + 1, last = o.contours[c];
        FT_Pos x0 = o.points[first].x, x1 = x0, y0 = o.points[first].y, y1 = y0;
        for (int i = first; i <= last; ++i) {
            x0 = std::min(x0, o.points[i].x);
            x1 = std::max(x1, o.points[i].x);
            y0 = std::min(y0, o.points[i].y);
            y1 = std::max(y1, o.points[i].y);
        }
        bool small = x1 - x0 <= mark_size * 64 && y1 - y0 <= mark_size * 64;
        bool outer = (contour_area(o, c) > 0) == (total > 0);
        is_mark[static_cast<std::size_t>(c)] = small && outer && o.n_contours > 1;
        if (is_mark[static_cast<std::size_t>(c)]) {
            mark_points += last - first + 1;
            ++mark_contours;
        }
    }
    FT_Outline_New(lib, o.n_points - mark_points, o.n_contours - mark_contours, &body);
    FT_Outline_New(lib, mark_points, mark_contours, &marks);
    body.n_points = body.n_contours = marks.n_points = marks.n_contours = 0;
    for (int c = 0; c < o.n_contours; ++c) {
        FT_Outline& to = is_mark[static_cast<std::size_t>(c)] ? marks : body;
        int first = c == 0 ? 0 : o.contours[c - 1] + 1, last = o.contours[c];
        for (int i = first; i <= last; ++i) {
            to.points[to.n_points] = o.points[i];
            to.tags[to.n_points] = o.tags[i];
            ++to.n_points;
        }
        to.contours[to.n_contours++] = static_cast<short>(to.n_points - 1);
    }
    body.flags = marks.flags = o.flags | FT_OUTLINE_OWNER;
}

void render_outline(FT_Library lib, FT_Outline& outline, span_target& target, int width, int height)
{
    if (outline.n_points == 0) return;
    FT_Raster_Params params{};
    params.source = &outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = gray_spans;
    params.user = &target;
    params.clip_box = {0, 0, width, height};
    FT_Outline_Render(lib, &outline, &params);
}

} // namespace

coverage render_run(typeface* t, const shaped_run& run, double scale_x, double dx, int width, int height,
                    int baseline_row, double embolden, double scale_y, std::vector<coverage>* marks_out)
{
    coverage c;
    c.width = width;
    c.height = height;
    c.value.assign(static_cast<std::size_t>(width) * height, 0.0f);
    span_target target{&c, baseline_row};
    for (const placed_glyph& g : run.glyphs) {
        if (FT_Load_Glyph(t->face, g.id, t->load_flags) != 0) continue;
        FT_GlyphSlot slot = t->face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) continue;
        FT_Outline outline;
        if (FT_Outline_New(t->library, slot->outline.n_points, slot->outline.n_contours, &outline) != 0) continue;
        FT_Outline_Copy(&slot->outline, &outline);
        // Strokes are thickened; dots keep their drawn size, so that
        // neighbouring dots do not run together.
        FT_Outline body = outline, marks{};
        if (embolden > 0 || marks_out) {
            split_marks(t->library, outline, 0.22 * t->face->size->metrics.x_ppem, body, marks);
            FT_Outline_Done(t->library, &outline);
            if (embolden > 0) FT_Outline_EmboldenXY(&body, static_cast<FT_Pos>(std::lround(embolden * 64)), 0);
        }
        FT_Matrix m{static_cast<FT_Fixed>(std::lround(scale_x * 65536)), 0, 0,
                    static_cast<FT_Fixed>(std::lround(scale_y * 65536))};
        for (FT_Outline* part : {&body, &marks}) {
            // The glyph's pen position first, then the squeeze of the whole
            // run, then the shift into the cell.
            FT_Outline_Translate(part, static_cast<FT_Pos>(std::lround(g.x * 64)),
                                 static_cast<FT_Pos>(std::lround(g.y * 64)));
            FT_Outline_Transform(part, &m);
            FT_Outline_Translate(part, static_cast<FT_Pos>(std::lround(dx * 64)),
                                 static_cast<FT_Pos>(std::lround((height - 1 - baseline_row) * 64)));
            if (part == &marks && marks_out) {
                // One canvas per mark contour.
                for (int m = 0; m < marks.n_contours; ++m) {
                    int first = m == 0 ? 0 : marks.contours[m - 1] + 1, last = marks.contours[m];
                    FT_Outline one = marks;
                    one.points = marks.points + first;
                    one.tags = marks.tags + first;
                    one.n_points = static_cast<short>(last - first + 1);
                    short end = static_cast<short>(last - first);
                    one.contours = &end;
                    one.n_contours = 1;
                    coverage mc;
                    mc.width = width;
                    mc.height = height;
                    mc.value.assign(static_cast<std::size_t>(width) * height, 0.0f);
                    span_target mt{&mc, baseline_row};
                    render_outline(t->library, one, mt, width, height);
                    marks_out->push_back(std::move(mc));
                }
            } else {
                render_outline(t->library, *part, target, width, height);
            }
            FT_Outline_Done(t->library, part);
        }
    }
    return c;
}

} // namespace fonts
