#include "geography/menu.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "geography/browser.h"
#include "geography/compare.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "toolkit/drawing.h"
#include "toolkit/fail.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace geography {

using namespace toolkit;

namespace {

// After each step the banner waits 41 looks at the mouse, this long apart.
constexpr unsigned banner_poll_ms = 1;
// The wait before the program starts drawing.
constexpr unsigned start_wait_ms = 1;

constexpr const char* module_title = "[yvhtdm hguhgl hguvfd"; // جغرافية العالم العربي
constexpr const char* menu_heading = "rhzlm hbojdhvhj";       // قائمة الاختيارات
constexpr const char* menu_entries[4] = {
    "lug,lhj hgJJ],g", // معلومات الــدول (the country browser)
    "HsJJJzJJJgJJJJm", // أســـئـــلــــة (the quiz)
    "tJv,r hgj,rJdJj", // فـروق التوقـيـت (the clock comparison)
    "jJp,dJJg uJJlbj", // تـحويــل عــملات (the rate comparison)
};

// The banner file: the picture (248 x 131) and the strip (5 x 131) in
// image layout, back to back.
constexpr std::size_t banner_picture_words = 8125;
constexpr std::size_t banner_strip_words = 265;
constexpr int banner_width = 248, banner_strip_width = 5, banner_height = 131;

} // namespace

void draw_screen_frame()
{
    pc::setcolor(pc::WHITE);
    pc::rectangle(1, 1, 639, 349);
    pc::rectangle(5, 3, 634, 346);
    pc::setfillstyle(pc::SOLID_FILL, pc::WHITE);
    pc::floodfill(2, 2, pc::WHITE);
}

std::string banner_problem(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t bytes = (banner_picture_words + banner_strip_words) * 2;
    if (size != bytes)
        return "is " + std::to_string(size) + " bytes, not the " + std::to_string(bytes) + " of a banner";
    int w = 0, h = 0;
    pc::image_size(data, size, w, h);
    if (w != banner_width || h != banner_height) return "holds no picture of 248 x 131 pixels";
    pc::image_size(data + banner_picture_words * 2, banner_strip_words * 2, w, h);
    if (w != banner_strip_width || h != banner_height) return "holds no strip of 5 x 131 pixels";
    return {};
}

void load_banner()
{
    static std::uint8_t bytes[(banner_picture_words + banner_strip_words) * 2];
    std::size_t got = read_data_file("map.dat", bytes, sizeof bytes);
    if (std::string why = banner_problem(bytes, got); !why.empty()) fail_damaged("map.dat", "map.dat " + why);
    draw_banner(bytes, got);
}

void draw_banner(const std::uint8_t* data, std::size_t size)
{
    // Both images pass through the glyph buffer; a short file is drawn as
    // far as it goes, in whole words.
    std::size_t first = std::min<std::size_t>(size, banner_picture_words * 2);
    std::memcpy(glyph_buffer, data, first);
    pc::putimage(200, 14, glyph_buffer, pc::COPY_PUT, first / 2 * 2);
    std::size_t second = std::min<std::size_t>(size - first, banner_strip_words * 2);
    std::memcpy(glyph_buffer, data + first, second);
    pc::putimage(448, 14, glyph_buffer, pc::COPY_PUT, second / 2 * 2);
}

void banner_step()
{
    invert_borrow edge;
    mouse_hide();
    pc::getimage(200, 14, 447, 144, glyph_buffer, sizeof glyph_buffer);
    pc::getimage(448, 14, 452, 144, edge.data(), edge.size());
    mouse_show();
    // A button pressed during the pause is stored and read at the next
    // check of the menu's loop.
    for (int i = 0; i < 41; ++i) {
        mouse_poll();
        pc::delay(banner_poll_ms);
    }
    mouse_hide();
    pc::putimage(200, 14, edge.data(), pc::COPY_PUT, edge.size());
    pc::putimage(205, 14, glyph_buffer, pc::COPY_PUT, sizeof glyph_buffer);
    mouse_show();
}

void geography_menu()
{
    mouse_hide();
    pc::cleardevice();
    draw_picture_frame();
    draw_screen_frame();
    draw_text(module_title, 453, 150, toolkit::big_font, pc::XOR_PUT);
    headed_column(menu_heading, menu_entries, 4, 180);
    draw_f1_hint();
    invert_bar(222, 203, 435, 223);
    mouse_show();
    // The banner steps through the glyph buffer: the font stays in the stash
    // until the menu is left (and comes back before any text on the way).
    glyph_borrow banner;
    mouse_hide();
    load_banner();
    mouse_show();

    run_menu({.rows = {222, 203, 213, 21, 1, 3},
              .enter =
                  [](int s) {
                      unstash_font();
                      switch (s) {
                      case 0: browse_countries(); break;
                      case 1:
                          if (pc::execl(pc::examrun_ovl, "f", "landex.qes", pc::landex_ovl, nullptr) == -1)
                              fail_open(pc::examrun_ovl);
                          break;
                      case 2: compare_clocks(); break;
                      case 3: compare_rates(); break;
                      }
                      return menu_step::leave;
                  },
              .esc =
                  [](int) {
                      if (pc::execl(pc::tellora_exe, "d", "nointro", nullptr) == -1) fail_open(pc::tellora_exe);
                      return menu_step::stay;
                  },
              .help =
                  [] {
                      unstash_font();
                      help_box(0);
                  },
              .idle = banner_step});
}

void geography_main()
{
    pc::delay(start_wait_ms);
    setup_font_stash();
    open_graphics();
    mouse_init();
    for (;;) geography_menu();
}

} // namespace geography
