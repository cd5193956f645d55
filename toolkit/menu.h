// Menus and dialogs: inverted bars moved with the arrows or the mouse, the
// confirmation wait, the help box, and two small drawing routines.
#pragma once

#include <cstddef>
#include <cstdint>

namespace toolkit {

// The invert buffer; the geography module also parks small pictures in it.
std::uint8_t* invert_buffer();
std::size_t invert_buffer_size();

void invert_bar(int x1, int y1, int x2, int y2);
int menu_move(int x, int y, int w, int h, int last, int current, int key, int gap);
void wait_confirm();
void help_box(int page);
void draw_f1_hint();
void striped_background(int colour);

// The F1 hint line and the help pages.
extern const char* const f1_hint_text;
struct help_page {
    const char* lines[4];
    int enter_x, enter_y;
    int esc_x, esc_y;
};
const help_page& help_page_of(int page);

} // namespace toolkit
