#include "geography/browser.h"

#include "geography/chart.h"
#include "geography/countries.h"
#include "geography/facts.h"
#include "geography/flag_screen.h"
#include "geography/menu.h"
#include "geography/select.h"
#include "geography/sheet_parts.h"
#include "geography/state.h"
#include "geography/views.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "toolkit/anthem.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace geography {

using namespace toolkit;

namespace {

constexpr const char* browser_title = "hojv ],gm"; // اختر دولة
constexpr const char* country_label = "hg],gm :";  // الدولة :
constexpr const char* country_entries[5] = {
    "lJuJg,lJhj uJhlJm", // مـعـلومـات عـامـة (the general sheet)
    "hgJJJJsJJJ;JJJJhk", // الــــســـكــــان (the chart sheet)
    "hgl,hv] hbrjwh]dm", // الموارد الاقتصادية (the resources sheet)
    "hgJJJJuJJJJgJJJJl", // الــــعــــلــــم (the flag)
    "hgkJaJJd] hgJ,'kd", // النـشــيد الـوطني (the anthem)
};

// The screens of entries 0 to 3; each starts with the country menu on
// display.
using country_screen = void (*)(int country);
constexpr country_screen entry_screens[4] = {show_general_sheet, show_chart_sheet, show_resources_sheet, show_flag};

constexpr int anthem_entry = 4;
constexpr int silent_country = 11; // no anthem is played for it
// Beside the anthem's entry, right of the menu, when no tune is stored.
constexpr const char* no_recording_lines[2] = {
    "b d,[] js[dg", // لا يوجد تسجيل
    "gi`h hgkad]>", // لهذا النشيد.
};

void say_no_recording()
{
    mouse_hide();
    draw_text(no_recording_lines[0], 617, 267, toolkit::big_font, pc::XOR_PUT);
    draw_text(no_recording_lines[1], 617, 289, toolkit::big_font, pc::XOR_PUT);
    mouse_show();
}

} // namespace

void browse_countries()
{
    pc::cleardevice();
    for (;;) {
        int c = select_country(browser_title);
        if (c == no_country) return;
        while (country_menu(c) == 1) {
        }
    }
}

int country_menu(int c)
{
    mouse_hide();
    pc::cleardevice();
    selected_column = 1;
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::bar(0, 0, 639, 349);
    draw_screen_frame();

    draw_title_band();
    draw_text(country_label, 420, 6, toolkit::big_font, pc::XOR_PUT);
    draw_text(country_names[c], 310, 6, toolkit::big_font, pc::XOR_PUT);
    draw_f1_hint();

    // The sheets cut this map out of the screen again.
    draw_country_view(c, 225, 35);

    pc::setcolor(pc::BROWN);
    for (int i = 0; i < 5; ++i) pc::rectangle(189, 200 + 22 * i, 444, 222 + 22 * i);
    for (int i = 0; i < 5; ++i) draw_text(country_entries[i], 415, 201 + 22 * i, toolkit::big_font, pc::XOR_PUT);
    invert_bar(190, 201, 443, 221);
    mouse_show();

    int result = 0;
    bool told_no_recording = false; // the words are drawn once: mode 1 would erase them
    run_menu({.rows = {190, 201, 253, 21, 1, 4},
              .enter =
                  [&](int s) {
                      if (s == anthem_entry) {
                          if (!play_country_anthem(c) && !told_no_recording) {
                              say_no_recording();
                              told_no_recording = true;
                          }
                          return menu_step::stay;
                      }
                      if (entry_screens[s]) entry_screens[s](c);
                      result = 1;
                      return menu_step::leave;
                  },
              .plain_keys_ignored = true});
    return result;
}

bool play_country_anthem(int c)
{
    if (c == silent_country) {
        pc::putch(7);
        return false;
    }
    char tune[anthem_capacity + 1];
    read_anthem(c, tune);
    // A country whose record holds no tune (no source of its melody was
    // found) sounds the bell as country 11 does.
    if (!tune[0]) {
        pc::putch(7);
        return false;
    }
    play_tune(tune, 1);
    return true;
}

} // namespace geography
