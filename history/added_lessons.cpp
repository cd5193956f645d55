#include "history/added_lessons.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "history/builtin_lessons.h"
#include "history/lesson_files.h"
#include "history/lessons.h"
#include "history/state.h"
#include "history/viewer.h"
#include "platform/console.h"
#include "platform/graphics.h"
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

const char* const catalogue_file = "lesson.sav";

// Console lines over the top of the map, one to a row, where the list and
// its footer leave them readable: what the catalogue left out, and why a
// lesson could not be opened.
int notice_row = 0;

void notice(const char* text)
{
    pc::gotoxy(1, ++notice_row);
    pc::printf("%s", text);
    pc::gotoxy(1, notice_row + 1); // the line is written out whole
}

// Why the lesson chosen last could not be opened, told when the catalogue
// list is drawn again.
char missing_notice[80];

} // namespace

entry_list list_of(int n)
{
    entry_list l{n, n >= 7, n - 1, 0, {190, 184, 259, 21, 1, n - 1}, {}};
    if (l.two_columns) {
        l.c2 = n / 2 - 1;
        l.c1 = n - l.c2 - 2;
        l.right = {321, 184, 314, 21, 1, l.c1};
        l.left = {5, 184, 314, 21, 1, l.c2};
    }
    return l;
}

void draw_entry_frame(const entry_list& l)
{
    pc::setcolor(pc::WHITE);
    if (l.two_columns) {
        draw_two_column_frame(183, 6, 315);
        return;
    }
    for (int i = 0; i < 6; ++i) pc::rectangle(189, 183 + 22 * i, 450, 205 + 22 * i);
}

void draw_entry(const entry_list& l, int i, const char* text)
{
    if (!l.two_columns)
        draw_text(text, 432, 184 + 22 * i, 0, 1);
    else if (i <= l.c1)
        draw_text(text, 600, 184 + 22 * i, 0, 1);
    else
        draw_text(text, 250, 184 + 22 * (i - l.c1 - 1), 0, 1);
}

void first_highlight(const entry_list& l)
{
    if (l.two_columns)
        invert_bar(321, 184, 635, 204);
    else
        invert_bar(190, 184, 449, 204);
}

int list_move(const entry_list& l, int current, int key)
{
    if (l.two_columns) return two_column_move(l.right, l.left, current, key);
    return menu_move(l.right, current, key);
}

int list_entry(const entry_list& l, int current)
{
    return current + (l.two_columns && selected_column == 2 ? l.c1 + 1 : 0);
}

int catalogue_list()
{
    selected_column = 1;
    mouse_hide();
    clear_box(4, 176, 636, 323);
    // No catalogue yet (a fresh installation) is an empty one.
    static std::string bytes;
    if (!read_lesson_file(catalogue_file, bytes)) bytes.clear();
    static lessonfiles::catalogue_read read;
    read = lessonfiles::parse_catalogue(bytes);
    const lessonfiles::catalogue& cat = read.lessons;
    notice_row = 0;
    char line[96];
    if (read.count_unreadable) notice("lesson.sav: its count is damaged; the lessons were counted by its size");
    // Ten lines at most, all within the map's band.
    constexpr std::size_t most = 7;
    for (std::size_t k = 0; k < read.left_out.size() && k < most; ++k) {
        const lessonfiles::left_out_entry& e = read.left_out[k];
        std::snprintf(line, sizeof line, "lesson.sav: lesson %d left out, %s", e.entry,
                      lessonfiles::left_out_text(e.reason));
        notice(line);
    }
    if (read.left_out.size() > most) {
        std::snprintf(line, sizeof line, "lesson.sav: %zu more lessons left out", read.left_out.size() - most);
        notice(line);
    }
    if (missing_notice[0]) {
        notice(missing_notice);
        missing_notice[0] = 0;
    }
    const entry_list l = list_of(cat.count);
    draw_entry_frame(l);
    for (int i = 0; i < cat.count; ++i) draw_entry(l, i, cat.titles[i]);
    if (cat.count > 0) first_highlight(l);
    mouse_show();
    if (cat.count == 0) {
        // An empty catalogue offers nothing to choose: Enter only rings, and
        // Esc leaves it.
        run_menu({.enter = [](int) { return menu_step::stay; }, .confirm_tune = [](int) { pc::putch(7); }});
        return 2;
    }
    int result = 2;
    run_menu({.enter =
                  [&](int current) {
                      const char* name = cat.names[list_entry(l, current)];
                      while (open_lesson(name) == 1) {
                      }
                      result = 1;
                      return menu_step::leave;
                  },
              .move = [&](int current, int key) { return list_move(l, current, key); },
              .plain_keys_ignored = true});
    return result;
}

int open_lesson(const char* name)
{
    selected_column = 1;
    mouse_hide();
    clear_box(4, 176, 636, 323);
    // The name has at most 8 characters: with its extension it fits 13 bytes.
    char file[lessonfiles::name_bytes];
    static std::string header_bytes, body_bytes;
    std::snprintf(file, sizeof file, "%.8s.hdr", name);
    bool header_read = read_lesson_file(file, header_bytes);
    std::snprintf(file, sizeof file, "%.8s.bdy", name);
    if (!header_read || !read_lesson_file(file, body_bytes)) {
        // A catalogued lesson whose files are missing: back to the list,
        // which says so.
        std::snprintf(missing_notice, sizeof missing_notice,
                      "%.8s.%s: the lesson's file is missing; it cannot be shown", name, header_read ? "bdy" : "hdr");
        mouse_show();
        return 2;
    }
    static lesson_header h;
    read_header(header_bytes, body_bytes, h);
    // At most 11 pages are read, so the list always ends with the show-all
    // entry (a header announcing more pages shows its first 11).
    const entry_list l = list_of(h.pages + 1);
    draw_entry_frame(l);
    for (int i = 0; i < h.pages; ++i) draw_entry(l, i, h.title[i]);
    draw_entry(l, l.n - 1, show_all_label);
    first_highlight(l);
    mouse_show();
    int result = 2;
    run_menu({.enter =
                  [&](int current) {
                      int entry = list_entry(l, current);
                      if (entry == l.n - 1)
                          show_all(file, l.n - 2, h.markers, h.markers, h.body_of);
                      else
                          show_page(file, entry, h.markers, h.markers, h.body_of);
                      result = 1;
                      return menu_step::leave;
                  },
              .move = [&](int current, int key) { return list_move(l, current, key); },
              .plain_keys_ignored = true});
    unstash_font();
    return result;
}

} // namespace history
