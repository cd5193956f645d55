#include "history/viewer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "history/figures.h"
#include "history/lesson_files.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/drawing.h"
#include "toolkit/fail.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace history {

using namespace toolkit;

namespace {

constexpr std::size_t glyph_bytes = sizeof glyph_buffer;

// A marker is lit this long in each blink, and one that cannot show (none,
// or too near the screen's edge) waits as long.
constexpr unsigned marker_blink_ms = 75;

void draw_title_bar(const char* title, int b)
{
    title_length = static_cast<int>(std::strlen(title));
    pc::setfillstyle(pc::SOLID_FILL, pc::RED);
    pc::setcolor(pc::MAGENTA);
    pc::rectangle(1, 1, 401, 27);
    pc::floodfill(4, 4, pc::MAGENTA);
    draw_text(title, 13 * title_length + (400 - 13 * title_length) / 2, 2, toolkit::big_font, pc::XOR_PUT);
    invert_borrow band;
    pc::getimage(1, 1, 399, 23, band.data(), band.size());
    pc::cleardevice();
    pc::setactivepage(0);
    pc::putimage(b + 8, 176, band.data(), pc::COPY_PUT, band.size());
    pc::setactivepage(1);
}

// The text box, its scroll bar and its close cell.
void draw_box(int b)
{
    pc::setcolor(pc::GREEN);
    pc::rectangle(b + 8, 198, b + 407, 322);
    pc::setcolor(pc::BLUE);
    pc::rectangle(b + 9, 199, b + 408, 323);
    pc::rectangle(b - 5, 198, b + 8, 322);
    pc::rectangle(b - 5, 198, b + 8, 213);
    pc::setfillstyle(pc::SOLID_FILL, pc::DARKGRAY);
    pc::floodfill(b - 3, 199, pc::BLUE);
    pc::rectangle(b - 5, 307, b + 8, 322);
    pc::setfillstyle(pc::SOLID_FILL, pc::DARKGRAY);
    pc::floodfill(b - 3, 309, pc::BLUE);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTGRAY);
    pc::floodfill(b - 3, 215, pc::BLUE);
    pc::setcolor(pc::BLACK);
    pc::line(b - 2, 210, b + 5, 210);
    pc::line(b - 2, 310, b + 5, 310);
    pc::line(b + 1, 202, b - 2, 210);
    pc::line(b + 1, 202, b + 5, 210);
    pc::line(b + 1, 318, b - 2, 310);
    pc::line(b + 1, 318, b + 5, 310);
    pc::setcolor(pc::BLUE);
    pc::rectangle(b - 5, 176, b + 8, 198);
    pc::setfillstyle(pc::SOLID_FILL, pc::BLUE);
    pc::floodfill(b - 3, 177, pc::BLUE);
    pc::setcolor(pc::LIGHTBLUE);
    pc::line(b - 3, 187, b + 4, 187);
}

void redraw_window(int side)
{
    glyph_borrow window;
    pc::setactivepage(1);
    pc::getimage(242, window_top, 635, window_bottom, glyph_buffer, glyph_bytes);
    pc::setactivepage(0);
    pc::putimage(box_left(side) + 10, 198, glyph_buffer, pc::COPY_PUT, glyph_bytes);
}

// One idle pass of a page: the figure moves, the page's places blink. A
// place that both tables give (an added lesson passes its one table twice)
// blinks once and then stays dark as long, so that it is seen to blink.
void idle_pass(int p, const marker* a, const marker* b)
{
    animate_figure(p % figure_count);
    blink_marker(a[p]);
    if (b[p].x == a[p].x && b[p].y == a[p].y)
        pc::delay(marker_blink_ms);
    else
        blink_marker(b[p]);
}

// The input loop of page p: extended keys (F1 too) go to scroll_key; false
// when Esc left it.
bool run_page(int p, const marker* a, const marker* b, bool hide_for_keys)
{
    bool go_on = true;
    run_menu({.enter = [](int) { return menu_step::leave; },
              .esc =
                  [&go_on](int) {
                      go_on = false;
                      return menu_step::leave;
                  },
              .f1_helps = false,
              .move =
                  [p, hide_for_keys](int row, int ext) {
                      if (hide_for_keys) mouse_hide();
                      scroll_key(box_side(p), ext);
                      if (hide_for_keys) mouse_show();
                      return row;
                  },
              .idle = [p, a, b] { idle_pass(p, a, b); }});
    return go_on;
}

} // namespace

void load_page(const char* file, int p, int side)
{
    pc::setactivepage(1);
    static std::string bytes;
    if (!read_lesson_file(file, bytes)) fail_open(file);
    int b = box_left(side);
    static body_page page;
    read_body_page(bytes, p, page);
    end_of_page = 1;
    next_line_y = 10;
    window_top = 10;
    window_bottom = 129;
    // A page the file does not reach shows an empty title bar and no lines.
    draw_title_bar(page.title, b);
    for (int k = 0; k < page.lines; ++k) {
        draw_text(page.line[k], 620, next_line_y, toolkit::big_font, pc::XOR_PUT);
        next_line_y += 20;
    }
    {
        glyph_borrow window;
        pc::getimage(240, window_top, 635, window_bottom, glyph_buffer, glyph_bytes);
        pc::setactivepage(0);
        draw_box(b);
        pc::putimage(b + 10, 198, glyph_buffer, pc::COPY_PUT, glyph_bytes);
    }
}

void show_page(const char* file, int p, const marker* a, const marker* b, const int* body_of)
{
    mouse_hide();
    clear_box(4, 176, 636, 323);
    load_page(file, body_of ? body_of[p] : p, box_side(p));
    draw_figure(p % figure_count);
    mouse_show();
    run_page(p, a, b, false);
}

void show_all(const char* file, int last, const marker* a, const marker* b, const int* body_of)
{
    stash_font();
    mouse_hide();
    clear_box(4, 176, 636, 323);
    mouse_show();
    for (int i = 0; i <= last; ++i) {
        mouse_hide();
        load_page(file, body_of ? body_of[i] : i, box_side(i));
        draw_figure(i % figure_count);
        mouse_show();
        bool go_on = run_page(i, a, b, true);
        mouse_hide();
        clear_box(4, 176, 636, 323);
        mouse_show();
        unstash_font();
        if (!go_on) return;
    }
}

void scroll_key(int side, int key)
{
    int s = box_left(side) + 10;
    mouse_hide();
    switch (key) {
    case key_click: {
        int mx = mouse_x(), my = mouse_y();
        if (s - 15 <= mx && mx <= s - 2) {
            if (176 < my && my <= 198)
                push_key(key_enter);
            else if (198 < my && my <= 213)
                push_key(key_up);
            else if (307 < my && my <= 322)
                push_key(key_down);
        }
        break;
    }
    case key_f1:
        mouse_show();
        unstash_font();
        help_box(1);
        mouse_hide();
        break;
    case key_up:
        if (window_top > 20) {
            window_top -= 20;
            window_bottom -= 20;
            redraw_window(side);
        } else {
            pc::putch(7);
        }
        break;
    case key_down:
        if (next_line_y - window_bottom >= 19) {
            window_top += 20;
            window_bottom += 20;
            redraw_window(side);
        } else {
            pc::putch(7);
        }
        break;
    default: pc::putch(7); break;
    }
    mouse_show();
}

void push_key(int code)
{
    flush_keys();
    switch (code) {
    case key_enter: pc::bios_store_key(pc::scan_enter, key_enter); break;
    case key_esc: pc::bios_store_key(pc::scan_esc, key_esc); break;
    case key_up: pc::bios_store_key(pc::scan_up, 0xE0); break;
    case key_down: pc::bios_store_key(pc::scan_down, 0xE0); break;
    default: pc::printf("Unknown Error"); pc::exit(0);
    }
}

void blink_marker(marker m)
{
    // No marker, or one too near the screen's edge for its square: a wait.
    if (m.x < 5 || m.y < 5 || m.x > 634 || m.y > 344) {
        pc::delay(marker_blink_ms);
        return;
    }
    int x = m.x, y = m.y;
    invert_borrow under;
    mouse_hide();
    pc::getimage(x - 5, y - 5, x + 5, y + 5, under.data(), under.size());
    // A red dot of radius 5: its circle, and every pixel inside it (a flood
    // fill would stop at any red of the map under it).
    pc::setcolor(pc::RED);
    pc::circle(x, y, 5);
    int ry = 4; // the circle's rows: 5 times the mode's aspect, 0.775
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            if (dx * dx * ry * ry + dy * dy * 25 <= 25 * ry * ry) pc::putpixel(x + dx, y + dy, pc::RED);
    mouse_show();
    pc::delay(marker_blink_ms);
    mouse_hide();
    pc::putimage(x - 5, y - 5, under.data(), pc::COPY_PUT, under.size());
    mouse_show();
}

} // namespace history
