#include "tools/fonts/forms.h"

#include "platform/utf8.h"
#include "toolkit/letters.h"
#include "tools/layout/layout_text.h"

#include <algorithm>
#include <cmath>

namespace fonts {

namespace {

constexpr const char* zwj = "\u200D";

struct ink_bounds {
    bool any = false;
    double left = 0, right = 0; // in pixels of the run's own coordinates
};

// Horizontal extent of a run's ink at scale 1, measured on a wide canvas.
ink_bounds measure(typeface* face, const shaped_run& run, const cell_recipe& r)
{
    constexpr int margin = 48;
    int width = static_cast<int>(std::ceil(run.advance)) + 2 * margin;
    coverage c = render_run(face, run, 1.0, margin, width, r.height, r.baseline_row, r.embolden);
    ink_bounds b;
    for (int x = 0; x < c.width; ++x) {
        float col = 0;
        for (int y = 0; y < c.height; ++y) col = std::max(col, c.at(x, y));
        if (col < 0.02f) continue;
        // A partly covered edge column counts for its covered share only.
        double lx = x - margin + (1.0 - col), rx = x - margin + col;
        if (!b.any) b.left = lx;
        b.right = rx;
        b.any = true;
    }
    return b;
}

// Ink from coverage: the threshold, then faint marks that the threshold
// would lose entirely (dots that straddle pixels) are kept by their
// strongest pixels.
cell threshold(const coverage& c, const cell_recipe& r, int* rescued)
{
    cell out{c.width, c.height, std::vector<std::uint8_t>(c.value.size(), 0)};
    for (std::size_t i = 0; i < c.value.size(); ++i) out.ink[i] = c.value[i] >= r.threshold ? 1 : 0;
    std::vector<int> label(c.value.size(), -1);
    int next = 0;
    for (int y0 = 0; y0 < c.height; ++y0) {
        for (int x0 = 0; x0 < c.width; ++x0) {
            std::size_t i0 = static_cast<std::size_t>(y0) * c.width + x0;
            if (label[i0] >= 0 || c.value[i0] < 0.12f) continue;
            // Flood the faint component.
            std::vector<std::size_t> members{i0}, stack{i0};
            label[i0] = next;
            bool inked = false;
            float peak = 0;
            while (!stack.empty()) {
                std::size_t i = stack.back();
                stack.pop_back();
                inked |= out.ink[i] != 0;
                peak = std::max(peak, c.value[i]);
                int x = static_cast<int>(i % c.width), y = static_cast<int>(i / c.width);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= c.width || ny >= c.height) continue;
                        std::size_t j = static_cast<std::size_t>(ny) * c.width + nx;
                        if (label[j] >= 0 || c.value[j] < 0.12f) continue;
                        label[j] = next;
                        members.push_back(j);
                        stack.push_back(j);
                    }
            }
            ++next;
            if (inked || peak < 0.2f) continue;
            for (std::size_t i : members)
                if (c.value[i] >= 0.6f * peak) {
                    out.ink[i] = 1;
                    ++*rescued;
                }
        }
    }
    return out;
}

// Strokes one pixel wide grow to two: a column of ink with blank on both
// sides gains the pixel on its right (or its left) where that keeps a clear
// pixel before the next stroke; a row of ink one pixel high gains the row
// below (or above) in the same way. Counters and the gaps between teeth
// stay open.
void widen_strokes(cell& c)
{
    const cell in = c;
    auto ink = [&](int x, int y) { return x >= 0 && y >= 0 && x < in.width && y < in.height && in.at(x, y); };
    auto grow = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < c.width && y < c.height) c.set(x, y, 1);
    };
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            if (!in.at(x, y)) continue;
            if (!ink(x - 1, y) && !ink(x + 1, y)) {
                if (x + 1 < in.width && !ink(x + 2, y) && !ink(x + 1, y - 1) && !ink(x + 1, y + 1))
                    grow(x + 1, y);
                else if (x > 0 && !ink(x - 2, y) && !ink(x - 1, y - 1) && !ink(x - 1, y + 1))
                    grow(x - 1, y);
            }
            if (!ink(x, y - 1) && !ink(x, y + 1)) {
                if (y + 1 < in.height && !ink(x, y + 2) && !ink(x - 1, y + 1) && !ink(x + 1, y + 1))
                    grow(x, y + 1);
                else if (y > 0 && !ink(x, y - 2) && !ink(x - 1, y - 1) && !ink(x + 1, y - 1))
                    grow(x, y - 1);
            }
        }
}

// Counts the ink that falls outside the cell, and notes the rows the ink
// spans (they may lie outside the cell).
int count_clipped(typeface* face, const shaped_run& run, const cell_recipe& r, double scale, double dx, double scale_y,
                  form_report& rep)
{
    constexpr int margin = 32;
    coverage wide = render_run(face, run, scale, dx + margin, r.width + 2 * margin, r.height + 2 * margin,
                               r.baseline_row + margin, r.embolden, scale_y);
    int n = 0;
    rep.top = 1000;
    rep.bottom = -1000;
    for (int y = 0; y < wide.height; ++y)
        for (int x = 0; x < wide.width; ++x) {
            if (wide.at(x, y) < r.threshold) continue;
            bool inside = x >= margin && x < margin + r.width && y >= margin && y < margin + r.height;
            if (!inside) ++n;
            rep.top = std::min(rep.top, y - margin);
            rep.bottom = std::max(rep.bottom, y - margin);
        }
    return n;
}

// Draws the marks of a form into its cell. With square dots, each dot is a
// square (dot_size pixels a side) where the typeface puts it: dots side by side (teh, qaf,
// yeh, the pair under the top dot of theh and sheen) form a row with a
// clear pixel between them, rows stand a clear pixel apart, and a row that
// would touch a stroke moves a pixel away from it where there is room.
// Other marks (hamza, madda), and all marks without square dots, go
// through the threshold.
void place_marks(cell& out, const std::vector<coverage>& marks, const cell_recipe& r, int* rescued)
{
    struct dot {
        double cx, cy;
    };
    struct dot_row {
        std::vector<dot> dots;
        double cy = 0;
        int y = 0, x0 = 0, spacing = 0;
    };
    std::vector<dot> dots;
    const cell body = out;
    const int d = r.dot_size;
    cell drawn{out.width, out.height, std::vector<std::uint8_t>(out.ink.size(), 0)}; // marks drawn so far
    for (const coverage& m : marks) {
        double mass = 0, sx = 0, sy = 0;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                double v = m.at(x, y);
                mass += v;
                sx += v * (x + 0.5);
                sy += v * (y + 0.5);
            }
        if (mass < 0.05) continue;
        if (!r.square_dots || mass > r.dot_mass) {
            // Through the threshold, a pixel clear of the marks drawn
            // before it, so that neighbouring dots never run together.
            cell t = threshold(m, r, rescued);
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x) {
                    if (!t.at(x, y)) continue;
                    bool touches = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int nx = x + dx, ny = y + dy;
                            if (nx >= 0 && ny >= 0 && nx < t.width && ny < t.height && drawn.at(nx, ny)) touches = true;
                        }
                    if (!touches) out.set(x, y, 1);
                }
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x)
                    if (t.at(x, y) && out.at(x, y)) drawn.set(x, y, 1);
            continue;
        }
        dots.push_back({sx / mass, sy / mass});
    }
    if (dots.empty()) return;
    // Rows of dots, top to bottom; within a row, right to left does not
    // matter, so left to right.
    std::sort(dots.begin(), dots.end(),
              [](const dot& a, const dot& b) { return a.cy != b.cy ? a.cy < b.cy : a.cx < b.cx; });
    std::vector<dot_row> rows;
    for (const dot& d : dots) {
        if (rows.empty() || d.cy - rows.back().dots.front().cy > 1.5) rows.emplace_back();
        rows.back().dots.push_back(d);
    }
    for (dot_row& row : rows) {
        std::sort(row.dots.begin(), row.dots.end(), [](const dot& a, const dot& b) { return a.cx < b.cx; });
        double sum_x = 0, sum_y = 0;
        for (const dot& d : row.dots) {
            sum_x += d.cx;
            sum_y += d.cy;
        }
        const double n = static_cast<double>(row.dots.size());
        row.cy = sum_y / n;
        row.spacing = d + 1;
        if (row.dots.size() > 1) {
            double natural = (row.dots.back().cx - row.dots.front().cx) / (n - 1);
            row.spacing = std::max(d + 1, static_cast<int>(std::lround(natural)));
        }
        row.y = static_cast<int>(std::lround(row.cy - d / 2.0));
        row.x0 = static_cast<int>(std::lround(sum_x / n - d / 2.0 - row.spacing * (n - 1) / 2));
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        int gap = d + 1 - (rows[i].y - rows[i - 1].y);
        if (gap <= 0) continue;
        for (std::size_t j = 0; j < i; ++j) rows[j].y -= gap / 2;
        for (std::size_t j = i; j < rows.size(); ++j) rows[j].y += gap - gap / 2;
    }
    // Keep the whole pattern inside the cell.
    int left = out.width, right = 0, top = out.height, bottom = 0;
    for (const dot_row& row : rows) {
        left = std::min(left, row.x0);
        right = std::max(right, row.x0 + row.spacing * static_cast<int>(row.dots.size() - 1) + d - 1);
        top = std::min(top, row.y);
        bottom = std::max(bottom, row.y + d - 1);
    }
    int shift_x = left < 0 ? -left : right >= out.width ? out.width - 1 - right : 0;
    const int ink_top = std::max(0, r.ink_top), ink_bottom = std::min(out.height - 1, r.ink_bottom);
    int shift_y = top < ink_top ? ink_top - top : bottom > ink_bottom ? ink_bottom - bottom : 0;
    auto touches_body = [&](const dot_row& row, int y) {
        for (std::size_t i = 0; i < row.dots.size(); ++i) {
            int x0 = row.x0 + row.spacing * static_cast<int>(i);
            for (int py = y - 1; py <= y + d; ++py)
                for (int px = x0 - 1; px <= x0 + d; ++px) {
                    bool corner = (py == y - 1 || py == y + d) && (px == x0 - 1 || px == x0 + d);
                    if (!corner && px >= 0 && py >= 0 && px < body.width && py < body.height && body.at(px, py))
                        return true;
                }
        }
        return false;
    };
    for (dot_row& row : rows) {
        row.x0 += shift_x;
        row.y += shift_y;
        if (touches_body(row, row.y)) {
            bool below = row.cy > r.baseline_row + 0.5;
            for (int move : {below ? 1 : -1, below ? -1 : 1}) {
                int y = row.y + move;
                if (y >= ink_top && y + d - 1 <= ink_bottom && !touches_body(row, y)) {
                    row.y = y;
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < row.dots.size(); ++i)
            for (int y = row.y; y < row.y + d; ++y)
                for (int x = row.x0 + row.spacing * static_cast<int>(i);
                     x < row.x0 + row.spacing * static_cast<int>(i) + d; ++x)
                    if (x >= 0 && y >= 0 && x < out.width && y < out.height) out.set(x, y, 1);
    }
}

// A glyph taller than the cell (a hamza over a tall alef, the dots under a
// yeh) is squeezed vertically about the baseline until it fits; the
// baseline and the strokes on it stay where they are.
double fit_rows(typeface* face, const shaped_run& run, const cell_recipe& r, double scale, double dx, form_report& rep)
{
    rep.clipped = count_clipped(face, run, r, scale, dx, 1.0, rep);
    double scale_y = 1;
    const int top = std::max(0, r.ink_top), bottom = std::min(r.height - 1, r.ink_bottom);
    if (rep.top < top) scale_y = std::min(scale_y, (r.baseline_row + 1.0 - top) / (r.baseline_row + 1.0 - rep.top));
    if (rep.bottom > bottom)
        scale_y = std::min(scale_y, (bottom - static_cast<double>(r.baseline_row)) / (rep.bottom - r.baseline_row));
    if (scale_y < 1) rep.clipped = count_clipped(face, run, r, scale, dx, scale_y, rep);
    rep.scale_y = scale_y;
    return scale_y;
}

// The character a glyph index stands for in a form, as shaped: digits are
// drawn as Arabic-Indic digits. '>' is both the full stop and, between
// digits, the decimal separator; draw_text picks its initial form only
// when the character before it does not join forward and a character
// other than a space follows, which is how it stands inside a number
// ("5>21"), so that form is the decimal separator and the others are the
// full stop, which ends a word or stands alone before a space.
std::string glyph_text(int k, int form)
{
    char key = toolkit::letter_table[static_cast<std::size_t>(k)];
    if (key >= '0' && key <= '9') {
        return pc::utf8_of(0x0660 + static_cast<char32_t>(key - '0'));
    }
    if (key == '>') return form == toolkit::form_initial ? layout::decimal_separator : ".";
    return toolkit::letters[k].utf8;
}

} // namespace

joining joining_of(int k) { return toolkit::letters[k].joins; }

bool joins_right(int k, int form)
{
    return (form == toolkit::form_medial || form == toolkit::form_final) && joining_of(k) != joining::none;
}

bool joins_left(int k, int form)
{
    return (form == toolkit::form_initial || form == toolkit::form_medial) && joining_of(k) == joining::dual;
}

std::string form_text(int k, int form)
{
    std::string c = glyph_text(k, form);
    switch (joining_of(k)) {
    case joining::dual:
        if (form == toolkit::form_initial) return c + zwj;
        if (form == toolkit::form_medial) return zwj + c + zwj;
        if (form == toolkit::form_final) return zwj + c;
        return c;
    case joining::right:
        if (form == toolkit::form_medial || form == toolkit::form_final) return zwj + c;
        return c;
    default: return c;
    }
}

std::vector<int> join_rows(typeface* face, const cell_recipe& r)
{
    shaped_run run = shape_arabic(face, "\u0640");
    double scale = run.advance > 0 ? (r.width + 2) / run.advance : 1;
    coverage c = render_run(face, run, scale, -1, r.width, r.height, r.baseline_row, r.embolden);
    std::vector<int> rows;
    int x = r.width / 2;
    for (int y = 0; y < r.height; ++y)
        if (c.at(x, y) >= r.threshold) rows.push_back(y);
    if (rows.empty()) {
        // A hairline tatweel: take its strongest row.
        int best = r.baseline_row;
        for (int y = 0; y < r.height; ++y)
            if (c.at(x, y) > c.at(x, best)) best = y;
        rows.push_back(best);
    }
    return rows;
}

cell render_connector(const cell_recipe& r, const std::vector<int>& rows)
{
    cell out{r.width, r.height, std::vector<std::uint8_t>(static_cast<std::size_t>(r.width) * r.height, 0)};
    for (int y : rows)
        for (int x = 0; x < r.width; ++x) out.set(x, y, 1);
    return out;
}

cell render_form(typeface* face, const cell_recipe& r, const std::vector<int>& rows, int k, int form,
                 form_report* report)
{
    form_report local;
    form_report& rep = report ? *report : local;
    rep = form_report{};
    if (toolkit::letter_table[static_cast<std::size_t>(k)] == '>' && form != toolkit::form_initial) {
        // The full stop: a square dot on the baseline, at the right of its
        // cell, next to the word it ends (the texts put a space before it).
        cell out{r.width, r.height, std::vector<std::uint8_t>(static_cast<std::size_t>(r.width) * r.height, 0)};
        int x = r.width - 4, y = r.baseline_row - 1;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) out.set(x + dx, y + dy, 1);
        return out;
    }
    std::string text = form_text(k, form);
    shaped_run run = shape_arabic(face, text);
    rep.missing = run.missing;
    bool jr = joins_right(k, form), jl = joins_left(k, form);
    // A hamza's joined forms are its isolated shape with a stroke added.
    bool shape_joins_right = jr && joining_of(k) != joining::hamza;
    ink_bounds b = measure(face, run, r);
    const double w = r.width;
    double lo = jl || !r.left_margin ? 0 : 1, hi = w;
    double scale = 1, dx = 0;
    if (b.any) {
        double ink = b.right - b.left;
        if (shape_joins_right && jl && run.advance > 0) scale = std::min(scale, w / run.advance);
        if (ink > 0) scale = std::min(scale, (hi - lo) / ink);
        scale = std::max(scale, r.min_scale);
        // Where the letter sits in its cell. A letter keeps close to the
        // letters of its own word that it does not join, and the stroke of
        // a join takes up the rest of the cell.
        joining j = joining_of(k);
        double ink_centre = (lo + hi) / 2 - scale * (b.left + b.right) / 2;
        if (j == joining::none)
            dx = ink_centre;
        else if (form == toolkit::form_isolated || (form == toolkit::form_initial && j == joining::dual))
            dx = hi - scale * b.right; // the previous letter lies to the right
        else if (form == toolkit::form_initial)
            dx = ink_centre; // joins neither side: as close to the one as to the other
        else if (form == toolkit::form_medial && j == joining::dual)
            dx = (w - scale * run.advance) / 2; // centre the span between the joins
        else if (form == toolkit::form_medial)
            dx = lo - scale * b.left; // joined behind, the next letter close in front
        else if (shape_joins_right)
            dx = w - scale * run.advance; // last of its word: its own join at the edge
        else
            dx = lo - scale * b.left;
        double min_dx = lo - scale * b.left, max_dx = hi - scale * b.right;
        if (min_dx <= max_dx) dx = std::clamp(dx, min_dx, max_dx);
        if (jr && !shape_joins_right) dx = std::min(dx, max_dx - 1); // room for the hamza's stroke
    }
    rep.scale = scale;
    double scale_y = fit_rows(face, run, r, scale, dx, rep);
    std::vector<coverage> marks;
    coverage c = render_run(face, run, scale, dx, r.width, r.height, r.baseline_row, r.embolden, scale_y, &marks);
    cell out = threshold(c, r, &rep.rescued);
    if (r.widen) widen_strokes(out);
    place_marks(out, marks, r, &rep.rescued);
    // Carry the connecting strokes along the join rows out to the edges.
    if (jl) {
        int limit = std::clamp(static_cast<int>(std::ceil(dx)) + 2, 0, r.width - 1);
        for (int y : rows)
            for (int x = 0; x <= limit && !out.at(x, y); ++x) {
                out.set(x, y, 1);
                ++rep.extended;
            }
    }
    if (jr) {
        double join_x = shape_joins_right ? scale * run.advance + dx : (b.any ? scale * b.right + dx : w / 2);
        int limit = std::clamp(static_cast<int>(std::floor(join_x)) - 3, 0, r.width - 1);
        for (int y : rows)
            for (int x = r.width - 1; x >= limit && !out.at(x, y); --x) {
                out.set(x, y, 1);
                ++rep.extended;
            }
    }
    if (!jl && r.left_margin)
        for (int y = 0; y < r.height; ++y) out.set(0, y, 0);
    return out;
}

cell render_isolated(typeface* face, const cell_recipe& r, const std::string& utf8, form_report* report)
{
    form_report local;
    form_report& rep = report ? *report : local;
    rep = form_report{};
    shaped_run run = shape_arabic(face, utf8);
    rep.missing = run.missing;
    ink_bounds b = measure(face, run, r);
    double scale = 1, dx = 0;
    if (b.any) {
        // One column stays clear, so that neighbours never touch.
        double room = r.width - 1.0, ink = b.right - b.left;
        if (ink > room) scale = std::max(r.min_scale, room / ink);
        dx = std::round(room / 2.0 - scale * (b.left + b.right) / 2);
    }
    rep.scale = scale;
    double scale_y = fit_rows(face, run, r, scale, dx, rep);
    coverage c = render_run(face, run, scale, dx, r.width, r.height, r.baseline_row, r.embolden, scale_y);
    return threshold(c, r, &rep.rescued);
}

} // namespace fonts
