#include "geography/select.h"

#include <cstring>

#include "geography/countries.h"
#include "geography/state.h"
#include "geography/views.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/speaker.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace geography {

using namespace toolkit;

namespace {

// The click of a move to another country.
constexpr unsigned move_click_hz = 2000, move_click_ms = 2;

constexpr int overview_map_view = 22;
constexpr int selected_colour = pc::RED;
constexpr int other_colour = pc::YELLOW;

int country_at(int column, int row) { return 7 * (column - 1) + row + 1; }

// The three columns of names, right to left on the screen.
constexpr row_geometry name_columns[3] = {
    {426, 164, 208, 21, 1, 6}, {216, 164, 208, 21, 1, 6}, {6, 164, 208, 21, 1, 6}};

} // namespace

int column_move(const row_geometry (&columns)[3], int row, int key)
{
    int& k = selected_column;
    auto column = [&](int c) -> const row_geometry& { return columns[c - 1]; };

    if (key == key_click) {
        int mx = mouse_x(), my = mouse_y();
        int clicked = 0;
        for (int c = 1; c <= 3; ++c)
            if (inside_rows(column(c), mx, my)) clicked = c;
        if (clicked != 0 && clicked != k) {
            row = move_bar(column(k), column(clicked), row);
            k = clicked;
        }
        // menu_move then flashes the clicked row and stores Enter.
    } else if (key == key_right || key == key_left) {
        // Right moves one column to the right on the screen (3 is leftmost).
        constexpr int to_right[4] = {0, 3, 1, 2};
        constexpr int to_left[4] = {0, 2, 3, 1};
        int next = key == key_right ? to_right[k] : to_left[k];
        row = move_bar(column(k), column(next), row);
        k = next;
        return row;
    }
    return menu_move(column(k), row, key);
}

int select_country(const char* title)
{
    selected_column = 1;
    int row = 0;
    mouse_hide();
    pc::cleardevice();
    pc::setcolor(pc::WHITE);
    pc::rectangle(1, 1, 639, 349);
    pc::rectangle(5, 3, 635, 346);
    pc::setfillstyle(pc::SOLID_FILL, pc::WHITE);
    pc::floodfill(2, 2, pc::WHITE);

    // The title strip; the title is centred by its character count.
    pc::bar(5, 138, 635, 163);
    pc::setcolor(pc::YELLOW);
    pc::line(5, 163, 635, 163);
    int n = static_cast<int>(std::strlen(title));
    draw_text(title, 630 - (600 - 12 * n) / 2, 140, toolkit::big_font, pc::XOR_PUT);

    draw_country_view(overview_map_view, 0, 0);
    fill_country(1, selected_colour);
    for (int c = 2; c <= country_count; ++c) fill_country(c, other_colour);

    for (int i = 0; i < country_count; ++i) {
        int x = i < 7 ? 570 : i < 14 ? 370 : 170;
        draw_text(country_names[i + 1], x, 164 + 22 * (i % 7), toolkit::big_font, pc::XOR_PUT);
    }
    pc::setcolor(pc::WHITE);
    for (int j = 1; j <= 7; ++j) pc::line(1, 163 + 22 * j, 640, 163 + 22 * j);
    draw_f1_hint();
    pc::setcolor(pc::LIGHTCYAN);
    pc::line(215, 164, 215, 317);
    pc::line(425, 164, 425, 317);

    invert_bar(426, 164, 634, 184);
    mouse_show();

    int chosen = no_country;
    run_menu({.enter =
                  [&](int r) {
                      chosen = country_at(selected_column, r);
                      return menu_step::leave;
                  },
              .move =
                  [](int r, int key) {
                      int old_row = r, old_column = selected_column;
                      r = column_move(name_columns, r, key);
                      if (r != old_row || selected_column != old_column) {
                          pc::sound(move_click_hz);
                          pc::delay(move_click_ms);
                          pc::nosound();
                          fill_country(country_at(selected_column, r), selected_colour);
                          fill_country(country_at(old_column, old_row), other_colour);
                      }
                      return r;
                  }},
             row);
    return chosen;
}

} // namespace geography
