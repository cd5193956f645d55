#include "lessonedit/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "lessonedit/files.h"
#include "lessonedit/input.h"
#include "lessonedit/texts.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"

namespace lessonedit {

const char* const catalogue_file = "lesson.sav";
lesson_catalogue catalogue;

namespace {

constexpr int record_bytes = title_bytes + name_bytes;

enum command { add_command = 0, remove_command = 1, save_command = 2, leave_command = 3 };

constexpr toolkit::row_geometry command_column1 = {300, 310, 170, 21, 0, 1};
constexpr toolkit::row_geometry command_column2 = {100, 310, 170, 21, 0, 1};

int row_y(int i) { return 30 + 23 * i; }

void draw_catalogue_screen()
{
    pc::setcolor(15);
    pc::setfillstyle(pc::SOLID_FILL, 9);
    pc::rectangle(1, 1, 635, 23);
    pc::settextstyle(pc::SANS_SERIF_FONT, pc::HORIZ_DIR, 1);
    pc::floodfill(3, 3, 15);
    // White on the light blue band (exclusive-or would make it brown), and
    // the column lines start under the band.
    toolkit::draw_text(catalogue_title, 620, 2, 0, pc::OR_PUT);
    pc::line(229, 24, 229, 303);
    pc::line(539, 24, 539, 303);
    for (int i = 0; i < max_lessons; ++i) {
        int top = 29 + 23 * i;
        pc::setcolor(15);
        pc::rectangle(2, top, 635, top + 22);
        int seed = 33 + 23 * i;
        pc::setfillstyle(pc::SOLID_FILL, 1);
        pc::floodfill(4, seed, 15);
        pc::setfillstyle(pc::SOLID_FILL, 4);
        pc::floodfill(232, seed, 15);
        pc::setfillstyle(pc::SOLID_FILL, 2);
        pc::floodfill(542, seed, 15);
    }
    for (int i = 0; i < catalogue.count; ++i) {
        pc::setcolor(15);
        pc::outtextxy(85, row_y(i), catalogue.names[i]);
        toolkit::draw_text(catalogue.titles[i], 525, row_y(i), 0, pc::XOR_PUT);
        toolkit::draw_text(row_numbers[i], 595, row_y(i), 0, pc::XOR_PUT);
    }
}

int catalogue_commands()
{
    toolkit::draw_text(command_labels[add_command], 450, 310, 0, pc::XOR_PUT);
    toolkit::draw_text(command_labels[remove_command], 450, 331, 0, pc::XOR_PUT);
    toolkit::draw_text(command_labels[save_command], 250, 310, 0, pc::XOR_PUT);
    toolkit::draw_text(command_labels[leave_command], 250, 331, 0, pc::XOR_PUT);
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

void input_strip()
{
    pc::setfillstyle(pc::SOLID_FILL, 0);
    pc::bar(1, 308, 630, 350);
    pc::setcolor(15);
    pc::setfillstyle(pc::SOLID_FILL, 14);
    pc::rectangle(1, 309, 635, 350);
    pc::rectangle(2, 310, 634, 349);
    pc::floodfill(3, 312, 15);
}

void two_lines(const char* const lines[2])
{
    toolkit::draw_text(lines[0], 620, 310, 0, pc::XOR_PUT);
    toolkit::draw_text(lines[1], 620, 331, 0, pc::XOR_PUT);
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
    pc::setcolor(7);
    pc::setfillstyle(pc::SOLID_FILL, 0);
    pc::rectangle(79, 310, 313, 331);
    pc::floodfill(81, 312, 7);
    pc::setfillstyle(pc::SOLID_FILL, 7);
    pc::rectangle(80, 334, 313, 348);
    pc::floodfill(81, 337, 7);
    toolkit::draw_text(field_labels[0], 520, 310, 0, pc::XOR_PUT);
    toolkit::draw_text(field_labels[1], 520, 331, 0, pc::XOR_PUT);
    // A title of fewer than two characters would be hard to see in a list.
    type_layout(300, 310, 18, {2, true});
    std::memcpy(catalogue.titles[catalogue.count], input_buffer, title_bytes);
    if (!type_file_name(97, 344, longest_name)) {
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
    pc::setfillstyle(pc::SOLID_FILL, 0);
    pc::bar(1, 308, 630, 350);
    toolkit::invert_bar(230, 30, 538, 50);
    if (catalogue.count == 0) {
        two_lines(empty_message);
        wait_any_key();
        return false;
    }
    toolkit::draw_text(remove_prompt, 580, 310, 0, pc::XOR_PUT);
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

lesson_catalogue parse_catalogue(std::string_view bytes)
{
    lesson_catalogue c;
    std::size_t at = 0;
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    bool negative = at < bytes.size() && (bytes[at] == '-' || bytes[at] == '+') && bytes[at++] == '-';
    long n = 0;
    for (; at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])); ++at)
        if (n < 1000) n = n * 10 + (bytes[at] - '0');
    if (negative) n = 0;
    long present = static_cast<long>((bytes.size() - std::min(at, bytes.size())) / record_bytes);
    c.count = static_cast<int>(std::min({n, present, static_cast<long>(max_lessons)}));
    for (int i = 0; i < c.count; ++i) {
        const char* record = bytes.data() + at + static_cast<std::size_t>(i) * record_bytes;
        std::memcpy(c.titles[i], record, title_bytes);
        std::memcpy(c.names[i], record + title_bytes, name_bytes);
        c.titles[i][title_bytes - 1] = 0;
        c.names[i][name_bytes - 1] = 0;
    }
    return c;
}

std::string catalogue_bytes(const lesson_catalogue& c)
{
    std::string out = std::to_string(c.count);
    for (int i = 0; i < c.count; ++i) {
        out.append(c.titles[i], title_bytes);
        out.append(c.names[i], name_bytes);
    }
    return out;
}

void load_catalogue()
{
    std::string bytes;
    read_result r = read_whole(catalogue_file, bytes);
    if (r == read_result::failed) editor_error(catalogue_file);
    catalogue = parse_catalogue(bytes);
}

void save_catalogue()
{
    std::string error;
    if (!replace_whole(catalogue_file, catalogue_bytes(catalogue), &error)) write_failed(catalogue_file, error);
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
            save_catalogue();
            unsaved = false;
            break;
        default:
            if (!unsaved || leave_unsaved()) return;
        }
        pc::cleardevice();
    }
}

} // namespace lessonedit
