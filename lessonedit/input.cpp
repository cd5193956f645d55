#include "lessonedit/input.h"

#include <cmath>
#include <cstring>

#include "lessonedit/state.h"
#include "lessonfiles/lesson_files.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "toolkit/letters.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"

namespace lessonedit {

char input_buffer[input_bytes];
int command_column = 1;

namespace {

constexpr int key_backspace = 8;

void echo(int x, int y) { toolkit::draw_text(input_buffer, x, y, toolkit::big_font, pc::XOR_PUT); }

void bell() { pc::putch(7); }

bool digit(char c) { return c >= '0' && c <= '9'; }

// Where the number at the end of the buffer starts (length when it ends
// in no digit). Layout text holds a number's digits in the order they are
// drawn, right to left, so the digit typed last stands first.
int number_start(int length)
{
    int at = length;
    while (at > 0 && digit(input_buffer[at - 1])) --at;
    return at;
}

} // namespace

void refuse() { pc::putch(refusal_signal); }

void input_strip()
{
    pc::setfillstyle(pc::SOLID_FILL, pc::BLACK);
    pc::bar(1, 308, 630, 350);
    pc::setcolor(pc::WHITE);
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::rectangle(1, 309, 635, 350);
    pc::rectangle(2, 310, 634, 349);
    pc::floodfill(3, 312, 15);
}

void two_lines(const char* const lines[2])
{
    toolkit::draw_text(lines[0], 620, 310, toolkit::big_font, pc::XOR_PUT);
    toolkit::draw_text(lines[1], 620, 331, toolkit::big_font, pc::XOR_PUT);
}

bool layout_key(int c)
{
    if (c == key_backspace || c == toolkit::key_enter || c == toolkit::key_esc) return true;
    return c > 0 && c < 128 && toolkit::glyph_index(static_cast<char>(c)) >= 0;
}

int type_layout(int x, int y, int n, line_rules rules)
{
    std::memset(input_buffer, 0, sizeof input_buffer);
    int length = 0;
    for (;;) {
        int c = pc::getch();
        if (c == 0) {
            // An extended key is refused as one key: its second code is not
            // a typed letter.
            pc::getch();
            refuse();
            continue;
        }
        bool ends = c == toolkit::key_enter || c == toolkit::key_esc;
        if (length == n && c != key_backspace && !ends) {
            refuse();
            continue;
        }
        if (!layout_key(c)) {
            refuse();
            continue;
        }
        if (c == key_backspace) {
            if (length == 0) {
                refuse();
                continue;
            }
            // The character typed last: the first digit of a number.
            int at = number_start(length);
            if (at == length) at = length - 1;
            echo(x, y);
            std::memmove(input_buffer + at, input_buffer + at + 1, static_cast<std::size_t>(length - at));
            input_buffer[--length] = 0;
            echo(x, y);
            continue;
        }
        if (ends) {
            if (length < rules.shortest) {
                refuse();
                continue;
            }
            return c;
        }
        if (c == ' ' && length == 0 && !rules.leading_space) {
            refuse();
            continue;
        }
        if (length > 0) echo(x, y);
        // A digit goes in front of the digits before it: the number reads
        // as it was typed, and is stored as the lesson files hold numbers.
        int at = digit(static_cast<char>(c)) ? number_start(length) : length;
        std::memmove(input_buffer + at + 1, input_buffer + at, static_cast<std::size_t>(length - at));
        input_buffer[at] = static_cast<char>(c);
        ++length;
        echo(x, y);
    }
}

bool type_file_name(int x, int y, int n)
{
    int column = static_cast<int>(std::ceil(x / static_cast<double>(cell_width)));
    int row = static_cast<int>(std::ceil(y / static_cast<double>(cell_height)));
    pc::gotoxy(column, row);
    for (int i = 0; i <= n; ++i) pc::putch(static_cast<unsigned char>(name_placeholder));
    pc::gotoxy(column, row);
    std::memset(input_buffer, 0, sizeof input_buffer);
    int length = 0;
    for (;;) {
        int c = pc::getch();
        if (c == toolkit::key_enter) {
            if (length > 0) return true;
            bell(); // a lesson needs a name
        } else if (c == toolkit::key_esc) {
            return false;
        } else if (c == key_backspace) {
            if (length > 0) {
                pc::gotoxy(pc::wherex() - 1, pc::wherey());
                pc::printf("%s", name_erase);
                input_buffer[--length] = 0;
            } else {
                bell();
            }
        } else if (c == 0) {
            pc::getch();
            bell();
        } else if (lessonfiles::name_char(c) && length < n) {
            pc::printf("%c", c);
            input_buffer[length++] = static_cast<char>(c);
        } else {
            bell();
        }
    }
}

int editor_move(const toolkit::row_geometry& rows, int current, int key)
{
    if (key != toolkit::key_up && key != toolkit::key_down) {
        refuse();
        return current;
    }
    return toolkit::menu_move(rows, current, key);
}

int choose_row(const toolkit::row_geometry& rows, int& row, bool esc_leaves, bool quiet)
{
    int key = toolkit::key_enter;
    row = toolkit::run_menu({.esc =
                                 [&](int) {
                                     if (!esc_leaves) {
                                         if (!quiet) refuse();
                                         return toolkit::menu_step::stay;
                                     }
                                     key = toolkit::key_esc;
                                     return toolkit::menu_step::leave;
                                 },
                             .move = [&rows](int r, int ext) { return editor_move(rows, r, ext); },
                             .plain_keys_ignored = quiet,
                             .keyboard_only = true},
                            row);
    return key;
}

int command_move(const toolkit::row_geometry& column1, const toolkit::row_geometry& column2, int current, int key)
{
    const toolkit::row_geometry& here = command_column == 1 ? column1 : column2;
    if (key == toolkit::key_left || key == toolkit::key_right) {
        const toolkit::row_geometry& there = command_column == 1 ? column2 : column1;
        toolkit::invert_row(here, current);
        toolkit::invert_row(there, current);
        command_column = 3 - command_column;
        return current;
    }
    return editor_move(here, current, key);
}

void wait_any_key()
{
    if (pc::getch() == 0) pc::getch();
}

void leave_editor()
{
    pc::putch(leave_text);
    pc::textmode(pc::C80);
    pc::exit(0);
}

} // namespace lessonedit
