// Where the picture sits in the window, and the way back from a point of
// the window to a pixel of the screen.
//
// The picture fills the largest 4:3 rectangle of the window (letterboxed).
// 350 rows on a 4:3 screen make each pixel about 1.37 times taller than it
// is wide, so columns and rows scale by different amounts. The sharp scheme
// keeps the pixels even: when a whole multiple of the source rows fits (and
// fills most of the height), the picture is that many rows per row exactly;
// the source is first enlarged by whole factors with nearest neighbours and
// then brought down to the picture with bilinear filtering, which softens
// only the one output pixel that straddles two source pixels. The smooth
// scheme filters the source straight to the picture.
#pragma once

namespace display {

struct viewport {
    int x, y, w, h;   // the picture in output pixels
    int pre_x, pre_y; // whole enlargement factors before the filtered step
};

// The picture for an output of out_w x out_h pixels showing a source of
// src_w x src_h pixels on a 4:3 screen.
viewport fit_viewport(int out_w, int out_h, int src_w, int src_h, bool smooth);

// The screen pixel under output point (x, y), clamped to the screen of
// screen_w x screen_h pixels.
void output_to_screen(const viewport& v, double x, double y, int screen_w, int screen_h, int& sx, int& sy);

// Whether output point (x, y) lies on the picture.
bool inside_picture(const viewport& v, double x, double y);

// The initial window for a scale factor: that many output rows per screen
// row, the columns to match at 4:3.
void window_for_scale(double scale, int src_h, int& w, int& h);

} // namespace display
