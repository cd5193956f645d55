#include "history/menu.h"

#include "history/lessons.h"
#include "history/state.h"
#include "pictures/pictures.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/drawing.h"
#include "toolkit/fail.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/outline.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace history {

using namespace toolkit;

const char* const menu_title = "jhvdo hguhgl hguvfd"; // تاريخ العالم العربي
const char* const menu_heading = "rhzlm hbojdhvhj";   // قائمة الاختيارات
const char* const menu_entries[2] = {
    "lug,lhj jhvdodm", // معلومات تاريخية
    "HsJJJJzJJJgJJJm", // أســــئـــلـــة
};

namespace {

// The band that holds the hill line, and the horse's place.
constexpr int band_x1 = 200, band_y1 = 25, band_x2 = 452, band_y2 = 56;
constexpr int band_step_px = 6;
// The wait after each step of the band.
constexpr unsigned band_step_ms = 30;
constexpr int horse_x = 280, horse_y = 64;

void draw_menu()
{
    mouse_hide();
    pc::cleardevice();
    draw_picture_frame();
    pc::rectangle(1, 1, 638, 345);
    pc::rectangle(2, 2, 637, 344);
    draw_text(menu_title, 440, 160, toolkit::big_font, pc::XOR_PUT);
    headed_column(menu_heading, menu_entries, 2, 200);
    draw_text(f1_hint_text, 526, 320, toolkit::big_font, pc::XOR_PUT);
    pc::setcolor(pc::YELLOW);
    pc::outtextxy(450, 327, "F1");
}

// The horse, the bar of entry 0 and the landscape, once the glyph buffer is
// borrowed for the horse frames.
void draw_menu_pictures()
{
    pictures::load_horse();
    invert_bar(222, 223, 435, 243);
    outline_scale_x = 1.54f;
    outline_scale_y = 1.0f;
    outline_origin_x = 170;
    outline_origin_y = 16;
    pc::setcolor(pc::BROWN);
    draw_outline(pictures::landscape_figure, pictures::landscape_last);
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::floodfill(221, 140, pc::BROWN);
    pc::floodfill(330, 45, pc::BROWN);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTBLUE);
    pc::floodfill(200, 15, pc::BROWN);
    mouse_show();
}

} // namespace

int start_quiz() { return pc::execl(pc::examrun_ovl, "f", "history.qes", pc::history_ovl, nullptr); }
int return_to_main() { return pc::execl(pc::tellora_exe, "f", "nointro", nullptr); }

void band_step(int k)
{
    invert_borrow edge;
    mouse_hide();
    pc::getimage(band_x1, band_y1, band_x1 + band_step_px - 1, band_y2, edge.data(), edge.size());
    pc::getimage(band_x1 + band_step_px, band_y1, band_x2, band_y2, band_buffer, sizeof band_buffer);
    pc::putimage(band_x1, band_y1, band_buffer, pc::COPY_PUT, sizeof band_buffer);
    pc::putimage(band_x2 - band_step_px + 1, band_y1, edge.data(), pc::COPY_PUT, edge.size());
    pc::putimage(horse_x, horse_y, pictures::horse_frame(k), pc::COPY_PUT, pictures::horse_frame_room(k));
    mouse_show();
    pc::delay(band_step_ms);
}

void history_menu()
{
    draw_menu();
    // From here until the menu is left the glyph buffer holds the horse.
    glyph_borrow horse;
    draw_menu_pictures();
    int k = 0;
    run_menu({.rows = {222, 223, 213, 21, 1, 1},
              .enter =
                  [](int s) {
                      if (s == 0) {
                          int r = lessons_screen(0);
                          while (r == 1) r = lessons_screen(1);
                          return menu_step::leave;
                      }
                      if (start_quiz() == -1) fail_open(pc::examrun_ovl);
                      return menu_step::leave;
                  },
              .esc =
                  [](int) {
                      if (return_to_main() == -1) fail_open("tellora");
                      return menu_step::stay;
                  },
              // The help box borrows the glyph buffer: the font comes back
              // first, the frames after.
              .help =
                  [] {
                      unstash_font();
                      help_box(0);
                      pictures::load_horse();
                  },
              .idle =
                  [&k] {
                      band_step(k);
                      k = (k + 1) % pictures::horse_frames;
                  }});
}

void history_main()
{
    open_graphics();
    mouse_init();
    setup_font_stash();
    for (;;) {
        big_font_loaded = 0;
        history_menu();
    }
}

} // namespace history
