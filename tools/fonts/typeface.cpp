#include "tools/fonts/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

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
    t->load_flags = FT_LOAD_NO_BITMAP |
                    (autohint ? (FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LIGHT) : FT_LOAD_NO_HINTING);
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

} // namespace

coverage render_run(typeface* t, const shaped_run& run, double scale_x, double dx, int width, int height,
                    int baseline_row, double embolden, double scale_y)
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
        if (embolden > 0) FT_Outline_EmboldenXY(&outline, static_cast<FT_Pos>(std::lround(embolden * 64)), 0);
        // The glyph's pen position first, then the squeeze of the whole run,
        // then the shift into the cell.
        FT_Outline_Translate(&outline, static_cast<FT_Pos>(std::lround(g.x * 64)),
                             static_cast<FT_Pos>(std::lround(g.y * 64)));
        FT_Matrix m{static_cast<FT_Fixed>(std::lround(scale_x * 65536)), 0, 0,
                    static_cast<FT_Fixed>(std::lround(scale_y * 65536))};
        FT_Outline_Transform(&outline, &m);
        FT_Outline_Translate(&outline, static_cast<FT_Pos>(std::lround(dx * 64)),
                             static_cast<FT_Pos>(std::lround((height - 1 - baseline_row) * 64)));
        FT_Raster_Params params{};
        params.source = &outline;
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.gray_spans = gray_spans;
        params.user = &target;
        params.clip_box = {0, 0, width, height};
        FT_Outline_Render(t->library, &outline, &params);
        FT_Outline_Done(t->library, &outline);
    }
    return c;
}

} // namespace fonts
