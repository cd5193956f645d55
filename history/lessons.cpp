#include "history/lessons.h"

#include <functional>

#include "history/added_lessons.h"
#include "history/builtin_lessons.h"
#include "history/state.h"
#include "history/viewer.h"
#include "pictures/pictures.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "toolkit/drawing.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace history {

using namespace toolkit;

const char* const lessons_heading = "lug,lhj jhvdodm"; // معلومات تاريخية
const char* const lessons_menu_entries[5] = {
    "uJwJv w]v hTsJbl", // عـصـر صدر الإسـلام
    "hgogthx hgvha],k", // الخلفاء الراشدون
    "hgJ],gJm hGl,dJm", // الـدولـة الأمويـة
    "hgobtm hgufhsdJm", // الخلافة العباسيـة
    "jpldJg lJk hgrvw", // تحميـل مـن القرص
};

const char* const submenu_heading =
    "j,gd Hlv hglsgldk td i`i hgtjvm Hvfum ogthx il :"; // تولي أمر المسلمين في هذه الفترة أربعة خلفاء هم :
const char* const submenu_entries[4] = {
    "Hf, f;v  hgw]dr", // أبو بكر  الصديق
    "ulv  fk  hgo'hf", // عمر  بن  الخطاب
    "uelhk  fk  uthk", // عثمان  بن  عفان
    "ugd fk Hfd 'hgf", // علي بن أبي طالب
};

namespace {

constexpr int submenu_lessons[4] = {lesson_tavorin, lesson_pelu, lesson_ridesk, lesson_vos};

// Where a list's rows are: the right-hand (or only) column, and the
// left-hand one of a two-column list.
struct list_layout {
    bool two_columns;
    row_geometry right, left;
};

list_layout layout_of(const builtin_lesson& l)
{
    switch (l.form) {
    case list_form::two_column:
        if (l.entries == 12) return {true, {321, 184, 314, 21, 1, 5}, {5, 184, 314, 21, 1, 5}};
        return {true, {321, 194, 314, 21, 1, 4}, {5, 194, 314, 21, 1, 4}};
    case list_form::one_column: return {false, {179, 180, 280, 21, 1, 5}, {}};
    case list_form::headed:
    default: return {false, {153, 180, l.bar_right - 153, 21, 0, l.entries - 1}, {}};
    }
}

void draw_list(const builtin_lesson& l)
{
    pc::setcolor(pc::WHITE);
    switch (l.form) {
    case list_form::two_column: {
        int rows = l.entries / 2;
        int top = rows == 6 ? 183 : 193;
        int left_x = rows == 6 ? 250 : 284;
        draw_two_column_frame(top, rows, rows == 6 ? 315 : 305);
        for (int i = 0; i < rows; ++i) {
            draw_text(l.labels[i], 600, top + 1 + 22 * i, toolkit::big_font, pc::XOR_PUT);
            draw_text(l.labels[rows + i], left_x, top + 1 + 22 * i, toolkit::big_font, pc::XOR_PUT);
        }
        invert_bar(321, top + 1, 635, top + 21);
        break;
    }
    case list_form::one_column:
        framed_rows(l.labels, 6, 178, 179, 460, 22, pc::WHITE, 438, 1);
        invert_bar(179, 180, 459, 200);
        break;
    case list_form::headed:
        draw_text(l.heading, 610, 180, toolkit::big_font, pc::XOR_PUT);
        for (int i = 0; i < l.entries; ++i)
            draw_text(l.labels[i], l.label_x, 180 + 21 * i, toolkit::big_font, pc::XOR_PUT);
        invert_bar(153, 180, l.bar_right, 200);
        break;
    }
}

} // namespace

void draw_two_column_frame(int top, int rows, int line_bottom)
{
    pc::setcolor(pc::WHITE);
    for (int i = 0; i < rows; ++i) pc::rectangle(4, top + 22 * i, 636, top + 22 + 22 * i);
    pc::setfillstyle(pc::INTERLEAVE_FILL, pc::YELLOW);
    pc::floodfill(6, 182, pc::WHITE);
    pc::floodfill(6, 316, pc::WHITE);
    pc::setcolor(pc::WHITE);
    pc::line(320, top, 320, line_bottom);
}

int two_column_move(const row_geometry& right, const row_geometry& left, int current, int key)
{
    auto to_column = [&](int column) {
        current = column == 1 ? move_bar(left, right, current) : move_bar(right, left, current);
        selected_column = column;
    };
    bool moved = false;
    if (key == key_click) {
        // A click in the other column switches to it; menu_move then finds
        // the clicked row there and confirms it.
        int mx = mouse_x(), my = mouse_y();
        if (inside_rows(right, mx, my) && selected_column == 2)
            to_column(1);
        else if (inside_rows(left, mx, my) && selected_column == 1)
            to_column(2);
    } else if (key == key_right || key == key_left) {
        to_column(selected_column == 1 ? 2 : 1);
        moved = true;
    }
    if (!moved) current = menu_move(selected_column == 1 ? right : left, current, key);
    return current;
}

int lesson_list(int id)
{
    const builtin_lesson& l = builtin_lessons[id];
    const list_layout m = layout_of(l);
    selected_column = 1;
    mouse_hide();
    clear_box(4, 176, 636, 323);
    draw_list(l);
    mouse_show();
    int result = 2;
    run_menu({.rows = m.right,
              .enter =
                  [&](int current) {
                      clear_box(4, 176, 636, 323);
                      int entry = current + (m.two_columns && selected_column == 2 ? m.right.last + 1 : 0);
                      if (entry == l.entries - 1)
                          show_all(l.file, pages_of(l) - 1, l.a, l.b);
                      else
                          show_page(l.file, entry, l.a, l.b);
                      result = 1;
                      return menu_step::leave;
                  },
              .move = m.two_columns ? std::function<int(int, int)>([&](int current, int key) {
                  return two_column_move(m.right, m.left, current, key);
              })
                                    : std::function<int(int, int)>()});
    unstash_font();
    return result;
}

int lessons_choice()
{
    invert_bar(214, 195, 444, 215);
    mouse_show();
    bool left = false;
    int current = run_menu({.rows = {214, 195, 230, 21, 1, 4}, .esc = [&left](int) {
                                left = true;
                                return menu_step::leave;
                            }});
    return left ? 6 : current + 1;
}

int lesson_submenu()
{
    mouse_hide();
    clear_box(4, 176, 636, 323);
    pc::setcolor(pc::WHITE);
    framed_rows(submenu_entries, 4, 213, 206, 445, 22, pc::WHITE, 415, 1);
    pc::setcolor(pc::WHITE);
    pc::line(2, 205, 636, 205);
    draw_text(submenu_heading, 620, 180, toolkit::big_font, pc::XOR_PUT);
    invert_bar(214, 207, 444, 227);
    mouse_show();
    int result = 2;
    run_menu({.rows = {214, 207, 230, 21, 1, 3},
              .enter =
                  [&result](int current) {
                      while (lesson_list(submenu_lessons[current]) == 1) {
                      }
                      result = 1;
                      return menu_step::leave;
                  },
              .plain_keys_ignored = true});
    return result;
}

int lessons_screen(int redraw)
{
    unstash_font();
    mouse_hide();
    if (redraw != 1) {
        pc::setcolor(pc::WHITE);
        pc::cleardevice();
        pc::setactivepage(1);
        pc::cleardevice();
        pc::setactivepage(0);
        pc::setvisualpage(1);
        pictures::set_region_map_view();
        pictures::draw_region_map();
    }
    pc::setvisualpage(0);
    clear_box(0, 152, 639, 349);
    pc::setcolor(pc::WHITE);
    pc::rectangle(2, 151, 638, 175);
    pc::rectangle(3, 152, 637, 174);
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::floodfill(4, 154, pc::WHITE);
    pc::rectangle(2, 174, 638, 349);
    pc::rectangle(3, 175, 637, 348);
    pc::rectangle(2, 325, 638, 349);
    pc::rectangle(3, 324, 637, 348);
    pc::floodfill(4, 326, pc::WHITE);
    draw_text(lessons_heading, 405, 153, toolkit::big_font, pc::XOR_PUT);
    draw_text(f1_hint_text, 526, 327, toolkit::big_font, pc::XOR_PUT);
    pc::setcolor(pc::BLUE);
    pc::outtextxy(450, 334, "F1");
    pc::setcolor(pc::WHITE);
    framed_rows(lessons_menu_entries, 5, 213, 194, 445, 22, pc::WHITE, 423, 1);
    int c = lessons_choice();
    auto again = [](auto list) {
        while (list() == 1) {
        }
        return 1;
    };
    switch (c) {
    case 1: return again([] { return lesson_list(lesson_sadrel); });
    case 2: return again(lesson_submenu);
    case 3: return again([] { return lesson_list(lesson_kint); });
    case 4: return again([] { return lesson_list(lesson_dulm); });
    case 5: return again(catalogue_list);
    default: return 2;
    }
}

} // namespace history
