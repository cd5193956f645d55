#include "lessonedit/pages.h"

#include <algorithm>
#include <cstring>

#include "lessonedit/input.h"
#include "lessonedit/map.h"
#include "lessonedit/state.h"
#include "lessonedit/texts.h"
#include "lessonedit/whole_files.h"
#include "platform/console.h"
#include "platform/datadir.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"

namespace lessonedit {

namespace {

constexpr int text_lines = 16;
constexpr int line_length = 30;
constexpr int title_length = 19;
constexpr int listed_rows = 12;

void draw(const char* text, int x, int y) { toolkit::draw_text(text, x, y, toolkit::big_font, pc::XOR_PUT); }

void draw_page_menu()
{
    pc::setcolor(pc::WHITE);
    pc::rectangle(1, 1, 638, 290);
    pc::rectangle(2, 2, 637, 290);
    pc::line(0, 160, 638, 160);
    pc::line(476, 1, 476, 290);
    draw(page_entries[0], 620, 5);
    draw(page_entries[1], 620, 165);
    for (int i = 0; i < 7; ++i) draw(add_page_description[i], 450, 5 + 21 * i);
    for (int i = 0; i < 4; ++i) draw(remove_page_description[i], 450, 165 + 21 * i);
    draw(footer_text, 575, 305);
    pc::outtextxy(160, 310, footer_latin);
    toolkit::invert_bar(490, 5, 632, 25);
}

// The empty-lesson message, then the editor afresh.
// It stands under the empty list.
[[noreturn]] void empty_lesson()
{
    draw(empty_lesson_message[0], 600, 308);
    draw(empty_lesson_message[1], 600, 328);
    wait_any_key();
    restart_editor();
}

// A line shorter than two characters would read as an end record: an empty
// one is stored as the placeholder, a one-character one with a space after
// its character (a space draws nothing).
std::string line_record()
{
    if (input_buffer[0] == 0) return lessonfiles::record_of(line_placeholder);
    if (input_buffer[1] == 0) input_buffer[1] = ' ';
    return std::string(input_buffer, record_bytes);
}

// The instructions stand at the screen's right edge, so that more than a
// space's width stays between them and the typed lines (which end at x 402).
constexpr int instruction_x = 626;

void text_screen()
{
    pc::cleardevice();
    draw(text_instructions[0], instruction_x, 10);
    draw(text_instructions[1], instruction_x, 20);
    draw(text_instructions[2], instruction_x, 90);
    draw(text_instructions[3], instruction_x, 110);
    pc::setcolor(pc::WHITE);
    pc::outtextxy(486, 115, text_latin[0]);
    draw(text_instructions[4], instruction_x, 130);
    draw(text_instructions[5], instruction_x, 150);
    pc::setcolor(pc::WHITE);
    pc::outtextxy(586, 175, text_latin[1]);
}

void marker_screen()
{
    pc::cleardevice();
    draw_lesson_map();
    // The first and last lines are 41 and 40 characters long: from x 600
    // they keep a margin on both sides; the middle line, Esc first, keeps
    // to the same right edge.
    draw(marker_instructions[0], 600, 170);
    pc::setcolor(pc::WHITE);
    pc::outtextxy(570, 200, marker_latin);
    draw(marker_instructions[1], 548, 195);
    draw(marker_instructions[2], 600, 220);
}

} // namespace

void page_menu()
{
    for (;;) {
        draw_page_menu();
        toolkit::row_geometry rows = {490, 5, 142, 21, 139, 1};
        int row = 0;
        if (choose_row(rows, row, true, true) == toolkit::key_esc) return;
        if (row == 0 ? add_page() : remove_page()) return;
        pc::cleardevice();
    }
}

bool read_page_files(const std::string& base, opened_lesson& o, std::string& failed)
{
    o = {};
    o.l.name = base;
    std::string name = header_name(base);
    switch (read_whole(name.c_str(), o.old_header)) {
    case read_result::failed: failed = name; return false;
    case read_result::missing: break;
    case read_result::ok: o.header_existed = true; break;
    }
    name = body_name(base);
    switch (read_whole(name.c_str(), o.old_body)) {
    case read_result::failed: failed = name; return false;
    case read_result::missing: break;
    case read_result::ok: o.body_existed = true; break;
    }
    o.l = read_lesson(base, o.old_header, o.old_body);
    return true;
}

bool open_page_files(opened_lesson& o, int prompt_x, int prompt_y, int field_x, int field_y)
{
    draw(lesson_name_prompt, prompt_x, prompt_y);
    if (!type_file_name(field_x, field_y, longest_name)) return false;
    // Only a checked name becomes a path.
    if (!lessonfiles::valid_name(input_buffer)) editor_error(input_buffer);
    std::string failed;
    if (!read_page_files(input_buffer, o, failed)) editor_error(failed.c_str());
    return true;
}

namespace {

void title_screen()
{
    pc::cleardevice();
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::floodfill(0, 0, pc::YELLOW);
    pc::setcolor(pc::WHITE);
    draw(page_title_prompt, 600, 121);
}

void say_title_taken()
{
    pc::putch(7);
    draw(title_taken_message[0], 600, 142);
    draw(title_taken_message[1], 600, 163);
    wait_any_key();
    draw(title_taken_message[0], 600, 142);
    draw(title_taken_message[1], 600, 163);
}

// Asks for a page title that no page of the lesson has.
void ask_title(const lesson& l)
{
    // A title of one character would read as an end record, and one that
    // begins with a space would lose it when the header is read.
    for (;;) {
        type_layout(385, 121, title_length, {2, false});
        // The title names the page in both files: a second page of the
        // same title could open the other's text after an interrupted edit.
        if (!has_title(l, input_buffer)) break;
        say_title_taken();
        draw(input_buffer, 385, 121);
    }
}

enum class page_stored { stored, lesson_full, title_taken, unreadable };

// Adds the page to the lesson as its files hold it now: they are read again
// under the data directory's lock and written before it is let go, so that
// a page another editor added meanwhile stays, and each keeps its own text.
page_stored store_page(const std::string& base, const page_entry& page, const std::string& group, lesson& now,
                       std::string& failed)
{
    pc::data_dir_lock lock;
    opened_lesson o;
    if (!read_page_files(base, o, failed)) return page_stored::unreadable;
    now = o.l;
    if (static_cast<int>(o.l.pages.size()) >= max_pages) return page_stored::lesson_full;
    if (has_title(o.l, page.title)) return page_stored::title_taken;
    o.l.pages.push_back(page);
    o.l.groups.push_back(group);
    write_lesson(o.l, o.old_header, o.old_body, o.body_existed, write_order::body_first);
    return page_stored::stored;
}

} // namespace

bool add_page()
{
    pc::cleardevice();
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::floodfill(0, 0, pc::YELLOW);
    pc::setcolor(pc::BLACK);
    opened_lesson o;
    if (!open_page_files(o, 600, 100, 150, 100)) return false;
    if (static_cast<int>(o.l.pages.size()) >= max_pages) {
        pc::putch(7);
        draw(lesson_full_message[0], 600, 142);
        draw(lesson_full_message[1], 600, 163);
        wait_any_key();
        return true;
    }
    pc::setcolor(pc::WHITE);
    draw(page_title_prompt, 600, 121);
    ask_title(o.l);
    page_entry page;
    std::memcpy(page.title, input_buffer, sizeof page.title);
    std::string group(input_buffer, record_bytes);

    text_screen();
    type_page_text(group);

    marker_screen();
    marker_point m = place_marker();
    page.x = m.x;
    page.y = m.y;

    for (;;) {
        lesson now;
        std::string failed;
        switch (store_page(o.l.name, page, group, now, failed)) {
        case page_stored::stored: return true;
        case page_stored::unreadable: editor_error(failed.c_str()); // the lock let go first
        case page_stored::lesson_full:
            // Another editor filled the lesson meanwhile.
            title_screen();
            pc::putch(7);
            draw(lesson_full_message[0], 600, 142);
            draw(lesson_full_message[1], 600, 163);
            wait_any_key();
            return true;
        case page_stored::title_taken:
            // Another editor gave a page of this lesson the same title
            // meanwhile: this page, its text kept, gets another.
            title_screen();
            draw(page.title, 385, 121);
            say_title_taken();
            draw(page.title, 385, 121);
            ask_title(now);
            std::memcpy(page.title, input_buffer, sizeof page.title);
            group.replace(0, record_bytes, std::string(input_buffer, record_bytes));
            break;
        }
    }
}

void type_page_text(std::string& group)
{
    for (int i = 0; i < text_lines; ++i) {
        int key = type_layout(390, 10 + 21 * i, line_length);
        group += line_record();
        if (key == toolkit::key_esc) break;
    }
    group += std::string(record_bytes, '\0');
}

marker_point place_marker()
{
    pc::setcolor(pc::WHITE);
    pc::line(300, 320, 300, 340);
    pc::line(290, 330, 310, 330);
    static unsigned char cross[512];
    std::size_t size = pc::imagesize(290, 320, 310, 340);
    pc::getimage(290, 320, 310, 340, cross, sizeof cross);
    pc::putimage(290, 320, cross, pc::XOR_PUT, size);
    pc::putimage(5, 5, cross, pc::XOR_PUT, size);
    int x = 5, y = 5;
    // The arrows move the cross, Esc sets it; other keys, Enter too, do
    // nothing.
    toolkit::run_menu({.enter = [](int) { return toolkit::menu_step::stay; },
                       .move =
                           [&](int row, int key) {
                               int nx = x, ny = y;
                               if (key == toolkit::key_up && y >= 5) ny = y - 3;
                               if (key == toolkit::key_down && y <= 128) ny = y + 3;
                               if (key == toolkit::key_left && x >= 5) nx = x - 3;
                               if (key == toolkit::key_right && x <= 612) nx = x + 3;
                               pc::putimage(x, y, cross, pc::XOR_PUT, size);
                               x = nx;
                               y = ny;
                               pc::putimage(x, y, cross, pc::XOR_PUT, size);
                               return row;
                           },
                       .plain_keys_ignored = true,
                       .keyboard_only = true});
    return {x + 10, y + 10};
}

bool remove_page()
{
    pc::cleardevice();
    opened_lesson o;
    // A name without a lesson is said under the field, and the name is
    // asked again.
    bool told = false;
    for (;;) {
        // The field on the console row of the prompt's letters (42 to 55).
        if (!open_page_files(o, 630, 40, 300, 54)) return false;
        if (o.header_existed) break;
        if (!told) draw(no_such_lesson, 615, 80);
        told = true;
        draw(lesson_name_prompt, 630, 40); // erased: the next ask draws it again
    }
    pc::cleardevice();
    int n = list_pages(o.l);
    toolkit::invert_bar(201, 30, 464, 50);
    if (n == 0) empty_lesson();
    toolkit::row_geometry rows = {201, 30, 263, 21, 2, std::min(n, listed_rows) - 1};
    int row = 0;
    if (choose_row(rows, row, true, true) == toolkit::key_enter) drop_page(o, row);
    return true;
}

int list_pages(const lesson& l)
{
    for (int i = 0; i < listed_rows; ++i) {
        pc::setcolor(pc::WHITE);
        pc::rectangle(200, 29 + 23 * i, 465, 51 + 23 * i);
        pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
        pc::floodfill(201, 33 + 23 * i, pc::WHITE);
    }
    int n = static_cast<int>(l.pages.size());
    for (int i = 0; i < std::min(n, listed_rows); ++i)
        draw(l.pages[static_cast<std::size_t>(i)].title, 450, 30 + 23 * i);
    return n;
}

void drop_page(opened_lesson& o, int k)
{
    // The page chosen goes from the lesson as its files hold it now, read
    // again under the data directory's lock: pages another editor added or
    // removed meanwhile stay as that editor left them.
    std::string title(o.l.pages[static_cast<std::size_t>(k)].title,
                      strnlen(o.l.pages[static_cast<std::size_t>(k)].title, lessonfiles::max_title));
    std::string failed;
    {
        pc::data_dir_lock lock;
        opened_lesson now;
        if (read_page_files(o.l.name, now, failed) && now.body_existed) {
            for (std::size_t i = 0; i < now.l.pages.size(); ++i) {
                if (std::strncmp(now.l.pages[i].title, title.c_str(), lessonfiles::max_title) != 0) continue;
                now.l.pages.erase(now.l.pages.begin() + static_cast<long>(i));
                now.l.groups.erase(now.l.groups.begin() + static_cast<long>(i));
                write_lesson(now.l, now.old_header, now.old_body, now.body_existed, write_order::header_first);
                o = now;
                return;
            }
            return; // removed meanwhile by another editor: gone as asked
        }
        if (failed.empty()) failed = body_name(o.l.name);
    }
    editor_error(failed.c_str());
}

} // namespace lessonedit
