// What differs between the programs' copies of the toolkit. Each program
// sets its traits once, first thing in main; the toolkit reads them and
// never asks which program is running.
#pragma once

#include <cstddef>

namespace toolkit {

struct help_page {
    const char* lines[4];
    int enter_x, enter_y;
    int esc_x, esc_y;
};

struct program_traits {
    // Bytes of the buffer invert_bar goes through.
    std::size_t invert_buffer_size = 8000;
    // The second help page; null: the common one.
    const help_page* help_page1 = nullptr;
    // The help box parks the screen under it in two halves at the top-left
    // corner of the hidden page instead of in place.
    bool help_box_in_halves = false;
    // wait_confirm: F1 opens help page 1.
    bool confirm_f1_helps = false;
    // wait_confirm: extended keys other than the click and F1 are dropped
    // without the bell.
    bool confirm_drops_extended = false;
    // The putimage operation of the F1 hint line.
    int f1_hint_put = 1;
    // The font stash needs more than 36000 free bytes instead of at least
    // that many.
    bool stash_needs_more = false;
    // fail_open's two lines; %s is the file's name.
    const char* fail_first_line = "\nAn error occurred while opening \"%s\" .";
    const char* fail_second_line = "\nCheck and rerun ....\n";
    // open_graphics closes graphics first and reports a failed start.
    bool graphics_checked = false;
    // ... and then exits with code 0.
    bool graphics_failure_exits = false;
};

void set_program_traits(const program_traits& t);
const program_traits& traits();

} // namespace toolkit
