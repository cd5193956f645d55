#include "history/figures.h"

#include "history/figure_data.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/outline.h"

namespace history {

using namespace toolkit;

namespace {

void run_step(const figure_step& s)
{
    switch (s.op) {
    case fig_view: {
        const figure_view& v = figure_views[s.a];
        outline_origin_x = v.origin_x;
        outline_origin_y = v.origin_y;
        outline_scale_x = v.scale_x;
        outline_scale_y = v.scale_y;
        break;
    }
    case fig_colour: pc::setcolor(s.a); break;
    case fig_outline: draw_outline(figure_points + s.a, s.b - 1); break;
    case fig_fill: fill_outline(s.a, s.b, s.c, s.d >> 8, s.d & 255); break;
    case fig_hidden:
        pc::setactivepage(1);
        pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
        pc::bar(s.a, s.b, s.c, s.d);
        break;
    case fig_visible: pc::setactivepage(0); break;
    }
}

// Copies the piece at `from` on the hidden page to `to` on the visible one.
void copy_piece(piece_point to, piece_point from, int w, int h)
{
    invert_borrow piece;
    mouse_hide();
    pc::setactivepage(1);
    pc::getimage(from.x, from.y, from.x + w, from.y + h, piece.data(), piece.size());
    pc::setactivepage(0);
    pc::putimage(to.x, to.y, piece.data(), pc::COPY_PUT, piece.size());
    mouse_show();
}

} // namespace

void draw_figure(int n)
{
    for (int i = figure_begin[n]; i < figure_begin[n + 1]; ++i) run_step(figure_steps[i]);
    pc::setactivepage(0);
}

void eye_step(piece_point to, piece_point a, piece_point b, int w, int h)
{
    int r = pc::rand();
    copy_piece(to, eye_state(r) == 0 ? a : b, w, h);
}

void mouth_step(piece_point to, piece_point s1, piece_point s2, piece_point s3, int w, int h)
{
    int r = pc::rand();
    int s = mouth_state(r);
    copy_piece(to, s == 0 ? s1 : s == 1 ? s2 : s3, w, h);
}

void animate_figure(int n)
{
    const figure_animation& f = figure_animations[n];
    eye_step(f.eye_to, f.eye_a, f.eye_b, f.eye_w, f.eye_h);
    mouth_step(f.mouth_to, f.mouth_1, f.mouth_2, f.mouth_3, f.mouth_w, f.mouth_h);
}

} // namespace history
