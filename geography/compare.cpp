#include "geography/compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "geography/countries.h"
#include "geography/menu.h"
#include "geography/select.h"
#include "geography/state.h"
#include "geography/views.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/speaker.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/outline.h"
#include "toolkit/text.h"

namespace geography {

using namespace toolkit;

namespace {

// The clocks read the time and redraw their hands this often.
constexpr int clock_redraw_ms = 100;
// The chime of the clocks: two tones of the same pitch.
constexpr unsigned chime_hz = 2000;
constexpr unsigned chime_first_ms = 200, chime_second_ms = 600;

constexpr const char* first_rate_title = "hojv hg],gm hG,gn";    // اختر الدولة الأولى
constexpr const char* second_rate_title = "hojv hg],gm hgehkdm"; // اختر الدولة الثانية
constexpr const char* rates_title = "jp,dg ulbj";                // تحويل عملات
constexpr const char* one_text = ",hp]";                         // واحد
constexpr const char* one_feminine_text = ",hp]m";               // واحدة
constexpr const char* first_clock_title = "hojv hsl hg],gm hgjd j,[] fih"; // اختر اسم الدولة التي توجد بها
constexpr const char* second_clock_title =
    "hojv hsl hg],gm hgjd jvd] luvtm j,rdjih"; // اختر اسم الدولة التي تريد معرفة توقيتها

// The hour marks of a face, in layout text ("21" reads as twelve), and the
// small marks in Latin digits; positions on the left face.
struct mark {
    const char* text;
    int x, y;
};
constexpr mark hour_marks[4] = {{"21", 208, 75}, {"3", 280, 129}, {"6", 204, 188}, {"9", 128, 129}};
constexpr mark small_marks[8] = {{"1", 250, 88},  {"2", 274, 107}, {"4", 275, 161},  {"5", 248, 181},
                                 {"7", 166, 183}, {"8", 141, 162}, {"10", 144, 107}, {"11", 169, 88}};

// A hand from the centre (100, 200) of page 1; the half-axes keep its
// length on the screen's tall pixels.
void draw_hand(double degrees, int rx, int ry, int colour)
{
    double a = degrees * 3.1415927 / 180;
    int x = 100 + static_cast<int>(std::ceil(rx * std::cos(a)));
    int y = 200 + static_cast<int>(std::ceil(ry * std::sin(a)));
    pc::setcolor(colour);
    mouse_hide();
    pc::line(100, 200, x, y);
    mouse_show();
}

void draw_face(int dx)
{
    pc::setcolor(pc::WHITE);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTGRAY);
    pc::circle(210 + dx, 140, 90);
    pc::floodfill(210 + dx, 140, pc::WHITE);
    for (const mark& m : hour_marks) draw_text(m.text, m.x + dx, m.y, toolkit::big_font, pc::XOR_PUT);
}

// Draws a rate with its last character at x; returns the x of its first
// (leftmost) character.
int number_at(float value, int x, int y)
{
    std::string text = rate_text(value);
    draw_number(text.data(), x, y, 1);
    return x - 13 * (std::min(static_cast<int>(text.size()), 19) - 1);
}

// A unit name stands at its place left of its number, or further left when
// a long number reaches it, so that a space's width stays between them.
void unit_left_of(const char* unit, int x, int number_left, int y)
{
    draw_text(unit, std::min(x, number_left - 2 * 13), y, toolkit::big_font, pc::XOR_PUT);
}

// One unit: its name from x, then "one" after it, agreeing with it.
void one_unit_at(const char* unit, int x, int y)
{
    draw_text(unit, x, y, toolkit::big_font, pc::XOR_PUT);
    draw_text(feminine_unit(unit) ? one_feminine_text : one_text, x - 13 * (static_cast<int>(std::strlen(unit)) + 1), y,
              toolkit::big_font, pc::XOR_PUT);
}

void chime()
{
    pc::sound(chime_hz);
    pc::delay(chime_first_ms);
    pc::nosound();
    pc::sound(chime_hz);
    pc::delay(chime_second_ms);
    pc::nosound();
}

} // namespace

std::string rate_text(float value)
{
    // Two decimals, as the rates are given; a ratio below 0.01 keeps its
    // first two significant digits, where two decimals would read 0.00.
    double v = value;
    int decimals = v > 0 && v < 0.01 ? 1 - static_cast<int>(std::floor(std::log10(v))) : 2;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

bool feminine_unit(const char* unit)
{
    std::size_t n = std::strlen(unit);
    return n > 0 && unit[n - 1] == 'm'; // teh marbuta
}

int shifted_hour(int hour, int first, int second)
{
    // The offsets count by their low byte.
    int shift = static_cast<signed char>(second & 0xFF) - static_cast<signed char>(first & 0xFF);
    return ((hour + shift) % 24 + 24) % 24;
}

void compare_rates()
{
    int a = select_country(first_rate_title);
    if (a == no_country) return;
    int b = select_country(second_rate_title);
    if (b == no_country || !valid_country(a) || !valid_country(b)) return;
    const money_row& first = money_of(a);
    const money_row& second = money_of(b);
    float r1 = first.rate / second.rate;
    float r2 = second.rate / first.rate;

    mouse_hide();
    pc::cleardevice();
    outline_scale_x = 2.5f;
    outline_scale_y = 2.0f;
    outline_origin_x = 220;
    outline_origin_y = 30;
    draw_screen_frame();
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::floodfill(20, 50, pc::WHITE);

    pc::setcolor(pc::BLACK);
    load_outline("dollar.dat", {6, 31, 634, 188});
    for (int y : {20, 7, 35, 53, 72}) fill_outline(40, y, pc::GREEN, pc::BLACK, pc::SOLID_FILL);

    pc::setcolor(pc::BLACK);
    pc::setfillstyle(pc::SOLID_FILL, pc::WHITE);
    pc::bar(5, 5, 635, 30);
    pc::rectangle(5, 5, 635, 30);
    pc::line(7, 189, 635, 189);
    pc::line(322, 189, 322, 322);
    pc::line(7, 322, 635, 322);

    draw_text(rates_title, 385, 5, toolkit::big_font, pc::XOR_PUT);
    draw_text(country_names[a], 600, 196, toolkit::big_font, pc::XOR_PUT);
    draw_text(country_names[b], 300, 196, toolkit::big_font, pc::XOR_PUT);
    int r1_left = number_at(r1, 600, 220);
    int r2_left = number_at(r2, 300, 244);
    unit_left_of(first.unit, 450, r1_left, 220);
    one_unit_at(second.unit, 300, 220);
    one_unit_at(first.unit, 600, 244);
    unit_left_of(second.unit, 150, r2_left, 244);
    draw_f1_hint();

    draw_country_view(a, 425, 40);
    draw_country_view(b, 40, 40);
    mouse_show();
    wait_confirm();
}

void draw_clock_hands(int h, int m, int s, int x, int y)
{
    pc::setactivepage(1);
    mouse_hide();
    pc::setcolor(pc::LIGHTGRAY);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTGRAY);
    pc::bar(39, 159, 156, 241);
    mouse_show();

    draw_hand(6.0 * s - 90, 53, 43, pc::CYAN);
    draw_hand(6.0 * m - 90, 45, 35, pc::BLUE);
    draw_hand(30.0 * (h + m / 60.0) - 90, 35, 25, pc::GREEN);

    pc::setcolor(pc::LIGHTRED);
    pc::circle(100, 200, 3);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTRED);
    pc::floodfill(100, 200, pc::LIGHTRED);

    invert_borrow clock;
    pc::getimage(40, 160, 155, 240, clock.data(), clock.size());
    pc::setactivepage(0);
    pc::putimage(x, y, clock.data(), pc::COPY_PUT, clock.size());
    mouse_show();
}

void compare_clocks()
{
    pc::dostime now;
    pc::gettime(&now);
    int a = select_country(first_clock_title);
    if (a == no_country) return;
    selected_column = 1;
    int b = select_country(second_clock_title);
    if (b == no_country || !valid_country(a) || !valid_country(b)) return;

    mouse_hide();
    pc::cleardevice();
    // In the colour the selection screen left.
    pc::rectangle(1, 1, 630, 348);
    pc::rectangle(4, 4, 626, 344);
    draw_text(country_names[b], 470, 250, toolkit::big_font, pc::XOR_PUT);
    draw_text(country_names[a], 240, 250, toolkit::big_font, pc::XOR_PUT);
    draw_face(0);
    draw_face(200);
    for (const mark& m : small_marks) {
        draw_digits(m.text, m.x, m.y, 1);
        draw_digits(m.text, m.x + 200, m.y, 1);
    }
    mouse_show();

    // The clocks go round between polls, redrawn ten times a second from
    // the time of day; Enter, a click or Esc leaves.
    int first = money_of(a).hour_offset, second = money_of(b).hour_offset;
    pace redraw{clock_redraw_ms};
    run_menu({.help_page = 1,
              .idle =
                  [first, second, &redraw] {
                      if (!step_due(redraw)) return;
                      pc::dostime t;
                      pc::gettime(&t);
                      if (t.ti_min % 15 == 0 && t.ti_sec == 0) chime();
                      draw_clock_hands(t.ti_hour, t.ti_min, t.ti_sec, 150, 100);
                      draw_clock_hands(shifted_hour(t.ti_hour, first, second), t.ti_min, t.ti_sec, 350, 100);
                  },
              .click_confirms = true,
              .extended_keys_dropped = true});
}

} // namespace geography
