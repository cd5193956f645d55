// Per-pixel touch-ups applied to rendered glyph forms.
//
// A touch-up file holds one correction a line:
//     KEY FORM X,Y +|-
// KEY is the layout character, FORM one of iso, ini, med, fin (or con for
// the connector, key J), X,Y the pixel from the top-left corner of the
// image; + sets ink there, - clears it. '#' starts a comment.
#pragma once

#include "toolkit/letters.h"
#include "tools/fonts/forms.h"

#include <string>
#include <vector>

namespace fonts {

struct touchup {
    int glyph_index; // a glyph index with images, or toolkit::connector_index for the connector
    int form;        // 0..3 (ignored for the connector)
    int x, y;
    bool ink;
    int line;
};

// Reads a touch-up file; a missing file is an empty list. Returns false and
// describes the first bad line in `error`.
bool read_touchups(const std::string& path, std::vector<touchup>& out, std::string& error);

// Applies the touch-ups that name this glyph index and form; returns false
// when one lies outside the cell.
bool apply_touchups(const std::vector<touchup>& list, int glyph_index, int form, cell& c, std::string& error);

} // namespace fonts
