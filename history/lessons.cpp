#include "history/lessons.h"

#include "history/added_lessons.h"
#include "history/builtin_lessons.h"
#include "history/pictures.h"
#include "history/state.h"
#include "history/viewer.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace history {

using namespace toolkit;

const char* const lessons_menu_entries[5] = {
    "uJwJv w]v hTsJbl", // عـصـر صدر الإسـلام
    "hgogthx hgvha]dk", // الخلفاء الراشدين
    "hgJ],gJm hGl,dJm", // الـدولـة الأمويـة
    "hgobtm hgufhsdJm", // الخلافة العباسيـة
    "jpldJg lJk hgrvw", // تحميـل مـن القرص
};

// تولي أمر المسلمين في هذه الفترة أربع خلفاء وهم :
const char* const submenu_heading = "j,gd Hlv hglsgldk td i`i hgtjvm Hvfu ogthx ,il :";
const char* const submenu_entries[4] = {
    "Hf, f;v  hgw]dr", // أبو بكر  الصديق
    "ulv  fk  hgo'hf", // عمر  بن  الخطاب
    "uelhk  fk  uthk", // عثمان  بن  عفان
    "ugd fk Hfd 'hgf", // علي بن أبي طالب
};

namespace {

constexpr int submenu_lessons[4] = {lesson_tavorin, lesson_pelu, lesson_ridesk, lesson_vos};

void invert_row(int x, int y, int w, int h, int g, int r)
{
    int top = y + (h + g) * r;
    mouse_hide();
    invert_bar(x, top, x + w, top + h - 1);
    mouse_show();
}

// Where a list's rows are and how it moves.
struct list_layout {
    bool two_columns;
    int x1, y1, x2, y2, w, h, last1, last2, g;
};

list_layout layout_of(const builtin_lesson& l)
{
    switch (l.form) {
    case list_form::two_column:
        if (l.entries == 12) return {true, 321, 184, 5, 184, 314, 21, 5, 5, 1};
        return {true, 321, 194, 5, 194, 314, 21, 4, 4, 1};
    case list_form::one_column: return {false, 179, 180, 0, 0, 280, 21, 5, 0, 1};
    case list_form::headed:
    default: return {false, 153, 180, 0, 0, l.bar_right - 153, 21, l.entries - 1, 0, 0};
    }
}

void draw_list(const builtin_lesson& l)
{
    pc::setcolor(15);
    switch (l.form) {
    case list_form::two_column: {
        int rows = l.entries / 2;
        int top = rows == 6 ? 183 : 193;
        int left_x = rows == 6 ? 250 : 284;
        draw_two_column_frame(top, rows, rows == 6 ? 315 : 305);
        for (int i = 0; i < rows; ++i) {
            draw_text(l.labels[i], 600, top + 1 + 22 * i, 0, 1);
            draw_text(l.labels[rows + i], left_x, top + 1 + 22 * i, 0, 1);
        }
        invert_bar(321, top + 1, 635, top + 21);
        break;
    }
    case list_form::one_column:
        for (int i = 0; i < 6; ++i) {
            pc::setcolor(15);
            pc::rectangle(178, 179 + 22 * i, 460, 201 + 22 * i);
            draw_text(l.labels[i], 438, 180 + 22 * i, 0, 1);
        }
        invert_bar(179, 180, 459, 200);
        break;
    case list_form::headed:
        draw_text(l.heading, 610, 180, 0, 1);
        for (int i = 0; i < l.entries; ++i) draw_text(l.labels[i], l.label_x, 180 + 21 * i, 0, 1);
        invert_bar(153, 180, l.bar_right, 200);
        break;
    }
}

} // namespace

void draw_two_column_frame(int top, int rows, int line_bottom)
{
    pc::setcolor(15);
    for (int i = 0; i < rows; ++i) pc::rectangle(4, top + 22 * i, 636, top + 22 + 22 * i);
    pc::setfillstyle(pc::INTERLEAVE_FILL, 14);
    pc::floodfill(6, 182, 15);
    pc::floodfill(6, 316, 15);
    pc::setcolor(15);
    pc::line(320, top, 320, line_bottom);
}

int two_column_move(int x1, int y1, int x2, int y2, int w, int h, int last1, int last2, int current, int key, int g)
{
    bool moved = false;
    if (key == key_click) {
        int mx = mouse_x(), my = mouse_y();
        if (x1 < mx && mx < x1 + w && y1 < my && my < y1 + h * (last1 + 1) && selected_column == 2) {
            invert_row(x2, y2, w, h, g, current);
            selected_column = 1;
            invert_row(x1, y1, w, h, g, current);
        } else if (x2 < mx && mx < x2 + w && y2 < my && my < y2 + h * (last2 + 1) && selected_column == 1) {
            invert_row(x1, y1, w, h, g, current);
            selected_column = 2;
            current = current < last2 ? current : last2;
            invert_row(x2, y2, w, h, g, current);
        }
    } else if (key == key_right || key == key_left) {
        if (selected_column == 1) {
            invert_row(x1, y1, w, h, g, current);
            selected_column = 2;
            current = current < last2 ? current : last2;
            invert_row(x2, y2, w, h, g, current);
        } else {
            invert_row(x2, y2, w, h, g, current);
            selected_column = 1;
            current = current < last1 ? current : last1;
            invert_row(x1, y1, w, h, g, current);
        }
        moved = true;
    }
    if (!moved) {
        if (selected_column == 1)
            current = menu_move(x1, y1, w, h, last1, current, key, g);
        else
            current = menu_move(x2, y2, w, h, last2, current, key, g);
    }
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
    int current = 0, result = 0;
    while (result == 0) {
        int ext = 0;
        int c = wait_key(&ext);
        if (c == 0) {
            if (ext == key_f1)
                help_box(0);
            else if (m.two_columns)
                current = two_column_move(m.x1, m.y1, m.x2, m.y2, m.w, m.h, m.last1, m.last2, current, ext, m.g);
            else
                current = menu_move(m.x1, m.y1, m.w, m.h, m.last1, current, ext, m.g);
        } else if (c == key_enter) {
            tune_ok();
            clear_box(4, 176, 636, 323);
            int entry = current + (m.two_columns && selected_column == 2 ? m.last1 + 1 : 0);
            if (entry == l.entries - 1)
                show_all(l.file, pages_of(l) - 1, l.a, l.b);
            else
                show_page(l.file, entry, l.a, l.b);
            result = 1;
        } else if (c == key_esc) {
            tune_back();
            result = 2;
        } else {
            pc::putch(7);
        }
    }
    unstash_font();
    return result;
}

int lessons_choice()
{
    invert_bar(214, 195, 444, 215);
    mouse_show();
    int current = 0;
    for (;;) {
        int ext = 0;
        int c = wait_key(&ext);
        if (c == 0) {
            if (ext == key_f1)
                help_box(0);
            else
                current = menu_move(214, 195, 230, 21, 4, current, ext, 1);
        } else if (c == key_enter) {
            tune_ok();
            return current + 1;
        } else if (c == key_esc) {
            tune_back();
            return 6;
        } else {
            pc::putch(7);
        }
    }
}

int lesson_submenu()
{
    mouse_hide();
    clear_box(4, 176, 636, 323);
    pc::setcolor(15);
    for (int i = 0; i < 4; ++i) {
        pc::rectangle(213, 206 + 22 * i, 445, 228 + 22 * i);
        draw_text(submenu_entries[i], 415, 207 + 22 * i, 0, 1);
    }
    pc::setcolor(15);
    pc::line(2, 205, 636, 205);
    draw_text(submenu_heading, 620, 180, 0, 1);
    invert_bar(214, 207, 444, 227);
    mouse_show();
    int current = 0;
    for (;;) {
        int ext = 0;
        int c = wait_key(&ext);
        if (c == 0) {
            if (ext == key_f1)
                help_box(0);
            else
                current = menu_move(214, 207, 230, 21, 3, current, ext, 1);
        } else if (c == key_enter) {
            tune_ok();
            while (lesson_list(submenu_lessons[current]) == 1) {
            }
            return 1;
        } else if (c == key_esc) {
            tune_back();
            return 2;
        }
        // Other plain keys are ignored here.
    }
}

int lessons_screen(int redraw)
{
    unstash_font();
    mouse_hide();
    if (redraw != 1) {
        pc::setcolor(15);
        pc::cleardevice();
        pc::setactivepage(1);
        pc::cleardevice();
        pc::setactivepage(0);
        pc::setvisualpage(1);
        set_region_map_view();
        draw_region_map();
    }
    pc::setvisualpage(0);
    clear_box(0, 152, 639, 349);
    pc::setcolor(15);
    pc::rectangle(2, 151, 638, 175);
    pc::rectangle(3, 152, 637, 174);
    pc::setfillstyle(pc::SOLID_FILL, 14);
    pc::floodfill(4, 154, 15);
    pc::rectangle(2, 174, 638, 349);
    pc::rectangle(3, 175, 637, 348);
    pc::rectangle(2, 325, 638, 349);
    pc::rectangle(3, 324, 637, 348);
    pc::floodfill(4, 326, 15);
    draw_text("lug,lhj jhvdodm", 405, 153, 0, 1); // معلومات تاريخية
    draw_text(f1_hint_text, 526, 327, 0, 1);
    pc::setcolor(1);
    pc::outtextxy(450, 334, "F1");
    pc::setcolor(15);
    for (int i = 0; i < 5; ++i) {
        pc::setcolor(15);
        pc::rectangle(213, 194 + 22 * i, 445, 216 + 22 * i);
        draw_text(lessons_menu_entries[i], 423, 195 + 22 * i, 0, 1);
    }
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
