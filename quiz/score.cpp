#include "quiz/score.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "pictures/pictures.h"

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "quiz/title_band.h"
#include "toolkit/anthem.h"
#include "toolkit/drawing.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/outline.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace quiz {

using namespace toolkit;

const char* const score_title = "hgJJkJJjJJdJJ[JJJm";    // الــنــتــيــجـــة
const char* const score_label = "gr] pwgj ugd :      >"; // لقد حصلت علي :      .
const char* const grade_label = "hgjr]dv :";             // التقدير :

namespace {

struct grade {
    int from; // the lowest percentage of the band
    const char* text;
};
constexpr grade grades[5] = {
    {0, "qudt>"},     // ضعيف.
    {50, "lrf,g>"},   // مقبول.
    {70, "[d]>"},     // جيد.
    {76, "[d] []h>"}, // جيد جدا.
    {84, "lljh.>"},   // ممتاز.
};

// The landscape, twice side by side across the ground box.
struct placement {
    int x, y;
    float scale_x, scale_y;
};
constexpr placement landscape_places[2] = {{28, 160, 1.54f, 1.0f}, {275, 160, 1.66f, 1.0f}};

// The horse's run: 4.1 pixels a percentage point, the horse 70 pixels right
// of the step's place, a 10-pixel strip behind it wiped, 30 ms a step.
constexpr double step_width = 4.1;
constexpr int horse_dx = 70, horse_y = 240;
constexpr int wipe_dx = 60, wipe_w = 10, wipe_bottom = 317;
constexpr int step_ms = 30;

constexpr int anthem_number = 5; // the record the score screen plays

void draw_result_line(int p)
{
    pc::setfillstyle(pc::SOLID_FILL, pc::BLACK);
    pc::setcolor(pc::WHITE);
    pc::bar(30, 79, 610, 101);
    pc::rectangle(29, 78, 611, 102);
    draw_text(score_label, 596, 80, toolkit::big_font, pc::XOR_PUT);
    char number[8];
    std::snprintf(number, sizeof number, "%d", p);
    draw_number(number, 400, 80, pc::XOR_PUT);
    // The percent sign, by hand.
    pc::setcolor(pc::WHITE);
    pc::line(373, 83, 360, 96);
    pc::putpixel(373, 96, pc::WHITE);
    pc::putpixel(360, 83, pc::WHITE);
    draw_text(grade_label, 301, 80, toolkit::big_font, pc::XOR_PUT);
    draw_text(grade_text(p), 168, 80, toolkit::big_font, pc::XOR_PUT);
}

void draw_landscape()
{
    framed_bar(59, 140, 580, 320, pc::YELLOW, pc::BROWN);
    for (const placement& at : landscape_places) {
        outline_origin_x = static_cast<std::int16_t>(at.x);
        outline_origin_y = static_cast<std::int16_t>(at.y);
        outline_scale_x = at.scale_x;
        outline_scale_y = at.scale_y;
        draw_outline(pictures::landscape_figure, pictures::landscape_last);
    }
    // The sky, above the horizon.
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTBLUE);
    pc::floodfill(60, 141, pc::BROWN);
}

// Steps 0 to p, the frames 0 to 10 in turn.
void run_horse(int p)
{
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    mouse_show();
    int k = 0;
    for (int s = 0; s <= p; ++s) {
        mouse_hide();
        int x = static_cast<int>(std::floor(s * step_width));
        pc::putimage(x + horse_dx, horse_y, pictures::horse_frame(k), pc::COPY_PUT, pictures::horse_frame_room(k));
        pc::bar(x + wipe_dx, horse_y, x + wipe_dx + wipe_w - 1, wipe_bottom);
        mouse_show();
        pc::delay(step_ms);
        k = k == pictures::horse_frames - 1 ? 0 : k + 1;
    }
}

} // namespace

const char* grade_text(int p)
{
    const char* text = grades[0].text;
    for (const grade& g : grades)
        if (p >= g.from) text = g.text;
    return text;
}

// Our own bugle call (tools/music/tunes/reward-fanfare.tune), for a perfect
// score while the anthem record holds no tune.
const char* const reward_fanfare = "ms o3 l8 g l16 g g l8 o4 c e l4 g e l8 c l16 c c l8 e g o5 l4 c o4 g l8 a g f e "
                                   "d e f d ml l8 c e g o5 l2 c";

void play_anthem()
{
    // The fifth record, or the last one the file has.
    char tune[anthem_capacity + 1];
    read_anthem(anthem_number, tune);
    play_tune(tune[0] ? tune : reward_fanfare, 2);
}

void show_score(int p)
{
    mouse_hide();
    pc::cleardevice();
    striped_background(pc::BROWN);
    draw_title_band(score_title, pc::XOR_PUT);
    draw_result_line(p);
    {
        // The horse frames borrow the glyph buffer: no big-font text until
        // the font is back.
        glyph_borrow borrow;
        pictures::load_horse();
        draw_landscape();
        run_horse(p);
        flush_keys();
    }
    mouse_hide();
    draw_f1_hint();
    mouse_show();
    if (p == 100) play_anthem();
    wait_confirm();
}

} // namespace quiz
