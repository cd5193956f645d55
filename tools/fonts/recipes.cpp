#include "tools/fonts/recipes.h"

#include "platform/utf8.h"
#include "toolkit/letters.h"
#include "tools/fonts/font_file.h"
#include "tools/fonts/touchups.h"
#include "tools/fonts/typeface.h"

#include <cstdio>

namespace fonts {

namespace {

cell_recipe big_cell(int baseline, double threshold, double embolden, bool square_dots)
{
    cell_recipe c;
    c.embolden = embolden;
    c.square_dots = square_dots;
    c.width = 13;
    c.height = 21;
    c.baseline_row = baseline;
    // The top and bottom rows stay clear: menus draw their text in bars 22
    // rows apart, with a line between bars.
    c.ink_top = 1;
    c.ink_bottom = 19;
    c.widen = true;
    c.threshold = threshold;
    return c;
}

cell_recipe small_cell()
{
    cell_recipe c;
    c.width = 8;
    c.height = 10;
    c.baseline_row = 6;
    c.threshold = 0.45;
    return c;
}

cell_recipe digit_cell()
{
    cell_recipe c;
    c.width = 7;
    c.height = 8;
    c.baseline_row = 7;
    c.threshold = 0.45;
    c.left_margin = false;
    return c;
}

} // namespace

const font_recipe font_recipes[4] = {
    // The big fonts fill their cells: the letters stand as high as the cell
    // allows (the tallest squeezed down to it), and a low threshold and the
    // widening of one-pixel strokes keep every stroke two pixels or more.
    {"usedfont.dat", "noto/NotoSansArabic-Bold.ttf", 21, big_cell(14, 0.35, 0, true), 87, toolkit::font_slots * 87,
     true, false, "usedfont.txt"},
    // The second style, a bold kufi; the typeface has no Latin, and its
    // colon comes from the first style's typeface.
    {"scndfont.dat", "noto/NotoKufiArabic-Bold.ttf", 19, big_cell(14, 0.5, 0, true), 87, toolkit::font_slots * 87, true,
     false, "scndfont.txt", "noto/NotoSansArabic-Bold.ttf"},
    {"lets.bin", "noto/NotoSansArabic-Bold.ttf", 10, small_cell(), 24, toolkit::font_slots * 24, true, false,
     "lets.txt"},
    {"smallfon.dat", "noto/NotoSansArabic-Bold.ttf", 12, digit_cell(), 39, 390, false, true, "smallfon.txt"},
};

const font_recipe* find_recipe(const std::string& file)
{
    for (const font_recipe& r : font_recipes)
        if (file == r.file) return &r;
    return nullptr;
}

bool build_font(const font_recipe& r, const std::string& font_dir, const std::string& touchup_dir,
                std::vector<std::uint16_t>& words, std::string& error, std::vector<built_form>* reports)
{
    std::vector<touchup> touchups;
    if (!read_touchups(touchup_dir + "/" + r.touchups, touchups, error)) return false;
    std::string path = font_dir + "/" + r.typeface;
    typeface* face = open_typeface(path, r.pixel_size, true);
    if (!face) {
        error = "cannot open " + path;
        return false;
    }
    std::string fallback_path = r.fallback ? font_dir + "/" + r.fallback : std::string();
    typeface* fallback = r.fallback ? open_typeface(fallback_path, r.pixel_size, true) : nullptr;
    if (r.fallback && !fallback) {
        close_typeface(face);
        error = "cannot open " + fallback_path;
        return false;
    }
    words.assign(r.total_words, 0);
    bool ok = true;
    auto put = [&](int k, int form, std::size_t slot, cell c, const form_report& rep) {
        if (!ok) return;
        if (!apply_touchups(touchups, k, form, c, error)) {
            ok = false;
            return;
        }
        if (!store_image(words, slot * r.slot_words, r.slot_words, c)) {
            error = "image " + std::to_string(slot) + " does not fit its slot";
            ok = false;
            return;
        }
        if (reports) reports->push_back({k, form, rep});
    };
    if (r.digits) {
        for (int d = 0; d < 10; ++d) {
            std::string text = pc::utf8_of(0x0660 + static_cast<char32_t>(d));
            form_report rep;
            cell c = render_isolated(face, r.cell, text, &rep);
            if (rep.missing && ok) {
                error = path + " has no glyph for digit " + std::to_string(d);
                ok = false;
            }
            put(toolkit::glyph_index(static_cast<char>('0' + d)), 0, static_cast<std::size_t>(d), c, rep);
        }
    } else {
        std::vector<int> rows = join_rows(face, r.cell);
        for (int k = 0; k < toolkit::letter_count; ++k)
            for (int form = 0; form < 4 && toolkit::has_images(k); ++form) {
                form_report rep;
                cell c = render_form(face, r.cell, rows, k, form, &rep);
                if (rep.missing && fallback) {
                    rep = {};
                    c = render_form(fallback, r.cell, rows, k, form, &rep);
                }
                if (rep.missing && ok) {
                    error = path + " has no glyph for " + form_text(k, form);
                    ok = false;
                }
                put(k, form, static_cast<std::size_t>(toolkit::glyph_slot(k, form)), c, rep);
            }
        if (r.connector) put(toolkit::connector_index, 0, toolkit::connector_slot, render_connector(r.cell, rows), {});
    }
    close_typeface(face);
    if (fallback) close_typeface(fallback);
    return ok;
}

} // namespace fonts
