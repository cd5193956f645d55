// The joining forms of the letter table rendered into fixed cells.
//
// Every character of layout text advances one cell; a joining form is drawn
// so that its connecting stroke runs along the join rows (the rows of the
// typeface's own tatweel) out to the cell edge, where it meets the stroke of
// its neighbour.
#pragma once

#include "toolkit/letters.h"
#include "tools/fonts/typeface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

using toolkit::joining;

joining joining_of(int glyph_index);

// Whether the image of a form carries a join on its right edge (towards the
// previous character) or on its left edge (towards the next one).
bool joins_right(int glyph_index, int form);
bool joins_left(int glyph_index, int form);

// The Unicode text (UTF-8) shaped for a form: the character, with zero-width
// joiners on the sides the form joins; for a letter that never joins forward
// the initial form is the isolated shape and the medial form the final one.
std::string form_text(int glyph_index, int form);

// A rendered cell: 0 = background, 1 = ink; row-major, top row first.
struct cell {
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink;
    std::uint8_t at(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
    void set(int x, int y, std::uint8_t v) { ink[static_cast<std::size_t>(y) * width + x] = v; }
};

// How one font file's cells are rendered.
struct cell_recipe {
    int width = 13, height = 21;
    int baseline_row = 14;    // lower edge of this row is the baseline
    int ink_top = 0;          // first row that ink may use
    int ink_bottom = 1000;    // last row that ink may use (at most the last of the cell)
    double threshold = 0.5;   // coverage from which a pixel is ink
    double min_scale = 0.6;   // narrowest horizontal squeeze of a wide letter
    double embolden = 0;      // extra stroke width in pixels
    bool widen = false;       // strokes one pixel wide grow to two
    bool left_margin = true;  // keep column 0 blank on a side that does not join
    bool square_dots = false; // draw every dot as a square at its place
    int dot_size = 2;         // the side of a square dot in pixels
    double dot_mass = 6;      // marks up to this much ink (in pixels) are dots
};

// What rendering a form did, for review.
struct form_report {
    double scale = 1;               // horizontal squeeze applied
    double scale_y = 1;             // vertical squeeze of a glyph taller than the cell
    int clipped = 0;                // ink pixels (coverage >= threshold) that fell outside the cell
    int rescued = 0;                // faint marks (dots) kept that the threshold lost
    int extended = 0;               // pixels of connecting stroke added
    bool missing = false;           // the typeface has no glyph for the character
    int top = 1000, bottom = -1000; // rows the ink spans, before clipping
};

// The join rows of a typeface: the rows its tatweel covers in the cell.
std::vector<int> join_rows(typeface* face, const cell_recipe& recipe);

// Renders one form of one glyph index (0..50).
cell render_form(typeface* face, const cell_recipe& recipe, const std::vector<int>& rows, int glyph_index, int form,
                 form_report* report = nullptr);

// The connector image: the join rows across the full cell width.
cell render_connector(const cell_recipe& recipe, const std::vector<int>& rows);

// Renders text as one isolated shape centred in a width x height cell, its
// last column left clear (the digit font's digits).
cell render_isolated(typeface* face, const cell_recipe& recipe, const std::string& utf8, form_report* report = nullptr);

} // namespace fonts
