#include "lessonedit/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "lessonedit/input.h"
#include "lessonedit/lesson_files.h"
#include "lessonedit/texts.h"
#include "lessonedit/whole_files.h"
#include "platform/console.h"
#include "platform/datadir.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"

namespace lessonedit {

const char* const catalogue_file = lessonfiles::catalogue_name;
lesson_catalogue catalogue;
bool catalogue_whole = true;

namespace {

// The catalogue as it was read (or last saved), and the file's bytes then:
// what this editor changed is told from what another did meanwhile.
lesson_catalogue loaded;
std::string loaded_bytes;

bool same_entry(const lesson_catalogue& a, int i, const lesson_catalogue& b, int j)
{
    return std::memcmp(a.titles[i], b.titles[j], title_bytes) == 0 &&
           std::memcmp(a.names[i], b.names[j], name_bytes) == 0;
}

// Which entries of `from` have no match in `in` (each entry of `in` matches
// once).
std::vector<int> unmatched(const lesson_catalogue& from, const lesson_catalogue& in)
{
    std::vector<bool> used(static_cast<std::size_t>(in.count), false);
    std::vector<int> out;
    for (int i = 0; i < from.count; ++i) {
        bool found = false;
        for (int j = 0; j < in.count && !found; ++j)
            if (!used[static_cast<std::size_t>(j)] && same_entry(from, i, in, j))
                found = used[static_cast<std::size_t>(j)] = true;
        if (!found) out.push_back(i);
    }
    return out;
}

// The catalogue another editor saved meanwhile (`now`), with this editor's
// changes made to it: the lessons it removed go, those it added come after
// the others, as many as there is room for. False when some had no room.
bool merged(const lesson_catalogue& now, lesson_catalogue& out)
{
    std::vector<int> removed = unmatched(loaded, catalogue), added = unmatched(catalogue, loaded);
    lesson_catalogue gone{};
    for (int i : removed) {
        std::memcpy(gone.titles[gone.count], loaded.titles[i], title_bytes);
        std::memcpy(gone.names[gone.count++], loaded.names[i], name_bytes);
    }
    out = {};
    for (int i : unmatched(now, gone)) {
        std::memcpy(out.titles[out.count], now.titles[i], title_bytes);
        std::memcpy(out.names[out.count++], now.names[i], name_bytes);
    }
    bool room = true;
    for (int i : added) {
        bool there = false;
        for (int j = 0; j < out.count; ++j) there |= same_entry(catalogue, i, out, j);
        if (there) continue; // the other editor added the same lesson
        if (out.count == max_lessons) {
            room = false;
            continue;
        }
        std::memcpy(out.titles[out.count], catalogue.titles[i], title_bytes);
        std::memcpy(out.names[out.count++], catalogue.names[i], name_bytes);
    }
    return room;
}

enum command { add_command = 0, remove_command = 1, save_command = 2, leave_command = 3 };

constexpr toolkit::row_geometry command_column1 = {300, 310, 170, 21, 0, 1};
constexpr toolkit::row_geometry command_column2 = {100, 310, 170, 21, 0, 1};

int row_y(int i) { return 30 + 23 * i; }

void draw_catalogue_screen()
{
    pc::setcolor(pc::WHITE);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTBLUE);
    pc::rectangle(1, 1, 635, 23);
    pc::settextstyle(pc::SANS_SERIF_FONT, pc::HORIZ_DIR, 1);
    pc::floodfill(3, 3, 15);
    // White on the light blue band (exclusive-or would make it brown), and
    // the column lines start under the band.
    toolkit::draw_text(catalogue_title, 620, 2, toolkit::big_font, pc::OR_PUT);
    pc::line(229, 24, 229, 303);
    pc::line(539, 24, 539, 303);
    for (int i = 0; i < max_lessons; ++i) {
        int top = 29 + 23 * i;
        pc::setcolor(pc::WHITE);
        pc::rectangle(2, top, 635, top + 22);
        int seed = 33 + 23 * i;
        pc::setfillstyle(pc::SOLID_FILL, pc::BLUE);
        pc::floodfill(4, seed, 15);
        pc::setfillstyle(pc::SOLID_FILL, pc::RED);
        pc::floodfill(232, seed, 15);
        pc::setfillstyle(pc::SOLID_FILL, pc::GREEN);
        pc::floodfill(542, seed, 15);
    }
    for (int i = 0; i < catalogue.count; ++i) {
        pc::setcolor(pc::WHITE);
        pc::outtextxy(85, row_y(i), catalogue.names[i]);
        toolkit::draw_text(catalogue.titles[i], 525, row_y(i), toolkit::big_font, pc::XOR_PUT);
        toolkit::draw_text(row_numbers[i], 595, row_y(i), toolkit::big_font, pc::XOR_PUT);
    }
}

int catalogue_commands()
{
    toolkit::draw_text(command_labels[add_command], 450, 310, toolkit::big_font, pc::XOR_PUT);
    toolkit::draw_text(command_labels[remove_command], 450, 331, toolkit::big_font, pc::XOR_PUT);
    toolkit::draw_text(command_labels[save_command], 250, 310, toolkit::big_font, pc::XOR_PUT);
    toolkit::draw_text(command_labels[leave_command], 250, 331, toolkit::big_font, pc::XOR_PUT);
    toolkit::invert_bar(300, 310, 470, 330);
    int result = leave_command;
    toolkit::run_menu(
        {.enter =
             [&result](int row) {
                 result = row + (command_column == 2 ? 2 : 0);
                 return toolkit::menu_step::leave;
             },
         .move = [](int row, int ext) { return command_move(command_column1, command_column2, row, ext); },
         .keyboard_only = true});
    command_column = 1;
    return result;
}

// Adds a lesson; false when nothing changed (a full catalogue, or the name
// given up with Esc).
bool add_lesson()
{
    input_strip();
    if (catalogue.count == max_lessons) {
        pc::putch(7);
        two_lines(full_message);
        wait_any_key();
        return false;
    }
    // The title field black in its grey frame: the typed title is white
    // (on grey, exclusive-or would draw it dark grey).
    pc::setcolor(pc::LIGHTGRAY);
    pc::setfillstyle(pc::SOLID_FILL, pc::BLACK);
    pc::rectangle(79, 310, 313, 331);
    pc::floodfill(81, 312, 7);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTGRAY);
    pc::rectangle(80, 334, 313, 348);
    pc::floodfill(81, 337, 7);
    toolkit::draw_text(field_labels[0], 520, 310, toolkit::big_font, pc::XOR_PUT);
    toolkit::draw_text(field_labels[1], 520, 331, toolkit::big_font, pc::XOR_PUT);
    // A title of fewer than two characters would be hard to see in a list.
    type_layout(300, 310, 18, {2, true});
    std::memcpy(catalogue.titles[catalogue.count], input_buffer, title_bytes);
    if (!type_file_name(97, 344, longest_name)) {
        std::memset(catalogue.titles[catalogue.count], 0, title_bytes);
        return false;
    }
    // The history module opens NAME.hdr and NAME.bdy: a lesson without them
    // could not be shown.
    std::string header = header_name(input_buffer), body = body_name(input_buffer);
    std::string ignored;
    if (read_whole(header.c_str(), ignored) != read_result::ok ||
        read_whole(body.c_str(), ignored) != read_result::ok) {
        pc::putch(7);
        input_strip();
        two_lines(no_pages_message);
        wait_any_key();
        std::memset(catalogue.titles[catalogue.count], 0, title_bytes);
        return false;
    }
    std::memcpy(catalogue.names[catalogue.count], input_buffer, name_bytes);
    ++catalogue.count;
    return true;
}

// Removes a lesson; false when the catalogue is empty.
bool remove_lesson()
{
    pc::setfillstyle(pc::SOLID_FILL, pc::BLACK);
    pc::bar(1, 308, 630, 350);
    toolkit::invert_bar(230, 30, 538, 50);
    if (catalogue.count == 0) {
        two_lines(empty_message);
        wait_any_key();
        return false;
    }
    toolkit::draw_text(remove_prompt, 580, 310, toolkit::big_font, pc::XOR_PUT);
    toolkit::row_geometry rows = {230, 30, 308, 21, 2, catalogue.count - 1};
    int row = 0;
    choose_row(rows, row, false, false); // once here, a lesson is removed
    --catalogue.count;
    for (int i = row; i < catalogue.count; ++i) {
        std::memcpy(catalogue.titles[i], catalogue.titles[i + 1], title_bytes);
        std::memcpy(catalogue.names[i], catalogue.names[i + 1], name_bytes);
    }
    std::memset(catalogue.titles[catalogue.count], 0, title_bytes);
    std::memset(catalogue.names[catalogue.count], 0, name_bytes);
    return true;
}

// Leaving with changes not saved asks once: Enter leaves, Esc stays.
bool leave_unsaved()
{
    input_strip();
    two_lines(unsaved_question);
    pc::setcolor(pc::BLACK);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    for (const key_name& k : unsaved_keys) pc::outtextxy(k.x, k.y, k.text);
    bool leave = false;
    toolkit::run_menu({.enter =
                           [&leave](int) {
                               leave = true;
                               return toolkit::menu_step::leave;
                           },
                       .keyboard_only = true});
    return leave;
}

} // namespace

void load_catalogue()
{
    std::string bytes;
    read_result r = read_whole(catalogue_file, bytes);
    if (r == read_result::failed) editor_error(catalogue_file);
    // A missing catalogue is an empty one.
    lessonfiles::catalogue_read read = lessonfiles::parse_catalogue(bytes);
    catalogue = loaded = read.lessons;
    loaded_bytes = bytes;
    catalogue_whole = read.whole();
    if (catalogue_whole) return;
    // Say that lessons were left out before the catalogue is shown without
    // them.
    pc::cleardevice();
    input_strip();
    two_lines(damaged_notice);
    wait_any_key();
    pc::cleardevice();
}

bool save_catalogue()
{
    if (!catalogue_whole) {
        // The file holds what the editor could not read: overwrite it only
        // when asked to.
        input_strip();
        two_lines(damaged_save_question);
        for (;;) {
            int c = pc::getch();
            if (c == toolkit::key_esc) return false;
            if (c == toolkit::key_enter) break;
            if (c == 0) pc::getch();
            refuse();
        }
    }
    // Read again and written under the data directory's lock: lessons that
    // another editor added or removed since this one read the file stay as
    // that editor left them, and this editor's changes are made to them.
    bool room = true, unreadable = false;
    {
        pc::data_dir_lock lock;
        std::string now;
        if (read_whole(catalogue_file, now) == read_result::failed) {
            unreadable = true;
        } else {
            lesson_catalogue result = catalogue;
            if (now != loaded_bytes) room = merged(lessonfiles::parse_catalogue(now).lessons, result);
            std::string bytes = lessonfiles::catalogue_bytes(result), error;
            if (!replace_whole(catalogue_file, bytes, &error)) write_failed(catalogue_file, error);
            catalogue = loaded = result;
            loaded_bytes = bytes;
        }
    }
    if (unreadable) editor_error(catalogue_file);
    catalogue_whole = true;
    if (!room) {
        // Another editor's lessons filled the catalogue: what had no room is
        // not in it, and the full catalogue's message says so.
        pc::putch(7);
        input_strip();
        two_lines(full_message);
        wait_any_key();
    }
    return true;
}

void catalogue_editor()
{
    pc::cleardevice();
    load_catalogue();
    bool unsaved = false;
    for (;;) {
        draw_catalogue_screen();
        int command = catalogue_commands();
        switch (command) {
        case add_command: unsaved = add_lesson() || unsaved; break;
        case remove_command: unsaved = remove_lesson() || unsaved; break;
        case save_command:
            // Esc at the damaged file's question keeps the changes unsaved.
            if (save_catalogue()) unsaved = false;
            break;
        default:
            if (!unsaved || leave_unsaved()) {
                pc::note_unsaved_changes(false);
                return;
            }
        }
        pc::note_unsaved_changes(unsaved);
        pc::cleardevice();
    }
}

} // namespace lessonedit
