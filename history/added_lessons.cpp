#include "history/added_lessons.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "history/builtin_lessons.h"
#include "history/class_lessons.h"
#include "history/lesson_files.h"
#include "history/lessons.h"
#include "history/state.h"
#include "history/viewer.h"
#include "lessonfiles/lesson_files.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/results.h"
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

const char* const catalogue_file = lessonfiles::catalogue_name;

// Notices for the pupil, drawn in Arabic on a strip over the map's lower
// part, just above the list and clear of its footer: one line each for a
// damaged catalogue (its count, bytes after its entries, or a file that
// cannot be read at all), for lessons left out or hidden by it and for a
// lesson that could not be opened. The reasons behind them go to the error
// stream for whoever looks after the files.
const char* const count_damaged_text = "td lgt rhzlm hg]v,s ogg"; // في ملف قائمة الدروس خلل
const char* const left_out_summary_text = "fuq hg]v,s gl j/iv gju`v rvhxjih"; // بعض الدروس لم تظهر لتعذر قراءتها
const char* const missing_lesson_text =
    "lgt i`h hg]vs ydv l,[,] : b dl;k uvqi"; // ملف هذا الدرس غير موجود : لا يمكن عرضه

constexpr int notice_line = 22;    // a row of the big font
constexpr int notice_bottom = 150; // the map's last row, above the heading bar

void draw_notices(const char* const* lines, int n)
{
    if (n == 0) return;
    int top = notice_bottom + 1 - notice_line * n;
    clear_box(4, top, 636, notice_bottom);
    for (int i = 0; i < n; ++i) draw_text(lines[i], 600, top + notice_line * i, toolkit::big_font, pc::XOR_PUT);
}

// Set when the lesson chosen last could not be opened: the catalogue list,
// drawn again, says so.
bool lesson_missing = false;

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
        draw_text(text, 432, 184 + 22 * i, toolkit::big_font, pc::XOR_PUT);
    else if (i <= l.c1)
        draw_text(text, 600, 184 + 22 * i, toolkit::big_font, pc::XOR_PUT);
    else
        draw_text(text, 250, 184 + 22 * (i - l.c1 - 1), toolkit::big_font, pc::XOR_PUT);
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
    // No catalogue yet (a fresh installation) is an empty one; one that is
    // there but cannot be read (a directory, a loop of links, a file that
    // never ends) is an empty list that says so.
    static std::string bytes;
    std::string why;
    lesson_read got = read_lesson_file(catalogue_file, bytes, why);
    if (got != lesson_read::ok) bytes.clear();
    static lessonfiles::catalogue_read read;
    read = lessonfiles::parse_catalogue(bytes);
    // The class's lessons follow the pupil's own, as far as the list has
    // room; their names open the class's files.
    static lessonfiles::catalogue cat;
    static bool from_class[lessonfiles::max_lessons];
    cat = read.lessons;
    for (bool& f : from_class) f = false;
    static bool taken = false;
    if (!taken) {
        // Once a run of the module: the server's set, if it has a newer one.
        pc::take_class_lessons();
        taken = true;
    }
    load_class_lessons();
    std::string class_bytes;
    if (class_lesson_file("lesson.sav", class_bytes)) {
        lessonfiles::catalogue_read theirs = lessonfiles::parse_catalogue(class_bytes);
        int room = lessonfiles::max_lessons - cat.count;
        if (theirs.lessons.count > room)
            std::fprintf(stderr, "history: the class's lessons after the first %d are left out: the list holds %d\n",
                         room < 0 ? 0 : room, lessonfiles::max_lessons);
        for (int i = 0; i < theirs.lessons.count && cat.count < lessonfiles::max_lessons; ++i, ++cat.count) {
            std::memcpy(cat.titles[cat.count], theirs.lessons.titles[i], sizeof cat.titles[0]);
            std::memcpy(cat.names[cat.count], theirs.lessons.names[i], sizeof cat.names[0]);
            from_class[cat.count] = true;
        }
    }
    if (got == lesson_read::damaged) std::fprintf(stderr, "history: %s; no lesson of it is listed\n", why.c_str());
    if (read.count_unreadable)
        std::fprintf(stderr, "history: %s: its count is damaged; the lessons were counted by its size\n",
                     catalogue_file);
    for (const lessonfiles::left_out_entry& e : read.left_out)
        std::fprintf(stderr, "history: %s: lesson %d left out, %s\n", catalogue_file, e.entry,
                     lessonfiles::left_out_text(e.reason));
    // Bytes after the entries its count announces: a count made smaller
    // (or 0) by damage hides the lessons written after it.
    const std::size_t read_part = lessonfiles::catalogue_bytes(cat).size();
    const std::size_t unread = bytes.size() > read_part ? bytes.size() - read_part : 0;
    if (read.extra_bytes)
        std::fprintf(stderr, "history: %s: %zu bytes after the %d lesson(s) its count announces are not read\n",
                     catalogue_file, unread, cat.count);
    constexpr std::size_t entry_bytes = lessonfiles::title_bytes + lessonfiles::name_bytes;
    const bool lessons_hidden = !read.left_out.empty() || (read.extra_bytes && unread >= entry_bytes);
    const char* lines[3];
    int n = 0;
    if (got == lesson_read::damaged || read.count_unreadable || read.extra_bytes) lines[n++] = count_damaged_text;
    if (lessons_hidden) lines[n++] = left_out_summary_text;
    if (lesson_missing) lines[n++] = missing_lesson_text;
    lesson_missing = false;
    draw_notices(lines, n);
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
                      int entry = list_entry(l, current);
                      const char* name = cat.names[entry];
                      while (open_lesson(name, from_class[entry]) == 1) {
                      }
                      result = 1;
                      return menu_step::leave;
                  },
              .move = [&](int current, int key) { return list_move(l, current, key); },
              .plain_keys_ignored = true});
    return result;
}

int open_lesson(const char* name, bool from_class)
{
    selected_column = 1;
    mouse_hide();
    clear_box(4, 176, 636, 323);
    // The name has at most 8 characters: with its extension it fits 13
    // bytes, after the prefix of a class lesson.
    char file[lessonfiles::name_bytes + 8];
    const char* prefix = from_class ? class_prefix.data() : "";
    static std::string header_bytes, body_bytes;
    // A catalogued lesson whose files are missing, or there but no lesson
    // files (a directory, a FIFO, one longer than a lesson file can be):
    // back to the list, which says so, with the reason on the error output.
    for (const char* extension : {"hdr", "bdy"}) {
        std::snprintf(file, sizeof file, "%s%.8s.%s", prefix, name, extension);
        std::string why;
        lesson_read got = read_lesson_file(file, extension[0] == 'h' ? header_bytes : body_bytes, why);
        if (got == lesson_read::ok) continue;
        if (got == lesson_read::missing)
            std::fprintf(stderr, "history: %s: the lesson's file is missing; it cannot be shown\n", file);
        else
            std::fprintf(stderr, "history: %s; the lesson cannot be shown\n", why.c_str());
        lesson_missing = true;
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
