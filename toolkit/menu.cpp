#include "toolkit/menu.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/keyboard.h"
#include "toolkit/input.h"
#include "toolkit/program.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace toolkit {

const char* const f1_hint_text = "hqy'    H, .v hgtHvm hG,s' gglshu]m";

namespace {

// The quiz engine's copy inverts through a 4000-byte buffer; the others
// through an 8000-byte one.
std::uint8_t invert_store[8000];

constexpr help_page page0 = {
    {"jpv; fhGsil H, fhgtHvm >", "Yojv fJ     H, f.v hgtHvm hGdlk >", "Hqy'     H, .v hgtHvm hGdsv", "ggrhzlm hgshfrm >"},
    398, 120, 440, 142};
constexpr help_page page1_common = {
    {"Yqy'    H,     H, Hd lk H.vhv", "hgtHvm hGdlk , hGdsv ggrhzlm", "hgshfrm >", " "}, 357, 98, 448, 98};
constexpr help_page page1_history = {{"Ysjo]l hGsil H, Yqy' lvfud hGsil ", "gjpvd; hg;bl >",
                                      "Yqy'    H, hglvfu hgug,d ggj;lgm >", "Yqy'    H, hg.v hGdsv ggov,[ >"},
                                     444, 140, 450, 164};

constexpr std::uint8_t stripe_patterns[9][8] = {
    {0x00, 0x20, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00}, {0x20, 0x00, 0x02, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x20, 0x02, 0x80, 0x08, 0x20, 0x02, 0x80, 0x08}, {0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11},
    {0x92, 0x29, 0x94, 0x49, 0xa4, 0x49, 0x92, 0x49}, {0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa},
    {0x6d, 0xd6, 0x6b, 0xb6, 0x5b, 0xb6, 0x6d, 0xb6}, {0xbb, 0xee, 0xbb, 0xee, 0xbb, 0xee, 0xbb, 0xee},
    {0xdf, 0xfd, 0x7f, 0xf7, 0xdf, 0xfd, 0x7f, 0xf7},
};

void hidden_invert(int x1, int y1, int x2, int y2)
{
    mouse_hide();
    invert_bar(x1, y1, x2, y2);
    mouse_show();
}

void bar_of_row(int x, int y, int w, int h, int gap, int r)
{
    int top = y + (h + gap) * r;
    hidden_invert(x, top, x + w, top + h - 1);
}

constexpr std::size_t glyph_bytes = sizeof(glyph_buffer);

// Moves a screen rectangle between the pages through the glyph buffer.
void move_rect(int from_page, int x1, int y1, int x2, int y2, int to_page, int x, int y)
{
    pc::setactivepage(from_page);
    pc::getimage(x1, y1, x2, y2, glyph_buffer);
    pc::setactivepage(to_page);
    pc::putimage(x, y, glyph_buffer, pc::COPY_PUT, glyph_bytes);
}

} // namespace

std::uint8_t* invert_buffer() { return invert_store; }
std::size_t invert_buffer_size() { return this_program == program_kind::quiz ? 4000 : sizeof invert_store; }

const help_page& help_page_of(int page)
{
    if (page == 0) return page0;
    return this_program == program_kind::history ? page1_history : page1_common;
}

void invert_bar(int x1, int y1, int x2, int y2)
{
    // A rectangle too big for the buffer is left as it is.
    if (pc::imagesize(x1, y1, x2, y2) > invert_buffer_size()) return;
    pc::getimage(x1, y1, x2, y2, invert_store);
    pc::putimage(x1, y1, invert_store, pc::NOT_PUT, invert_buffer_size());
}

int menu_move(int x, int y, int w, int h, int last, int current, int key, int gap)
{
    switch (key) {
    case key_up:
        bar_of_row(x, y, w, h, gap, current);
        current = current == 0 ? last : current - 1;
        bar_of_row(x, y, w, h, gap, current);
        return current;
    case key_down:
        bar_of_row(x, y, w, h, gap, current);
        current = current == last ? 0 : current + 1;
        bar_of_row(x, y, w, h, gap, current);
        return current;
    case key_click: {
        int mx = mouse_x(), my = mouse_y();
        if (!(x < mx && mx < x + w && y < my && my < y + h * (last + 1))) return current;
        for (int r = 0; r <= last; ++r) {
            int top = y + (h + gap) * r;
            if (!(top < my && my < top + h)) continue;
            bar_of_row(x, y, w, h, gap, current);
            for (int i = 0; i < 7; ++i) {
                bar_of_row(x, y, w, h, gap, r);
                pc::delay(50);
            }
            current = r;
            pc::bios_store_key(28, key_enter);
        }
        return current;
    }
    default: pc::putch(7); return current;
    }
}

void wait_confirm()
{
    for (;;) {
        int ext = 0;
        int c = wait_key(&ext);
        if (c == key_enter || (c == 0 && ext == key_click)) {
            tune_ok();
            return;
        }
        if (c == key_esc) {
            tune_back();
            return;
        }
        bool f1_helps = this_program == program_kind::geography || this_program == program_kind::quiz;
        if (c == 0 && ext == key_f1 && f1_helps) {
            help_box(1);
            continue;
        }
        if (c == 0 && this_program == program_kind::quiz) continue; // other extended keys: dropped
        pc::putch(7);
    }
}

void help_box(int page)
{
    const help_page& p = help_page_of(page);
    bool history = this_program == program_kind::history;
    tune_help();
    stash_font();
    mouse_hide();
    // Park the screen under the box on the hidden page.
    if (history) {
        move_rect(0, 102, 89, 342, 182, 1, 0, 0);
        move_rect(0, 343, 89, 553, 182, 1, 0, 100);
    } else {
        move_rect(0, 102, 89, 553, 182, 1, 102, 89);
    }
    pc::setactivepage(0);
    pc::setfillstyle(pc::SOLID_FILL, 6);
    pc::bar(105, 91, 553, 182);
    pc::setfillstyle(pc::SOLID_FILL, 14);
    pc::bar(102, 89, 550, 180);
    pc::setcolor(0);
    pc::rectangle(102, 89, 550, 180);
    unstash_font();
    for (int i = 0; i < 4; ++i) draw_text(p.lines[i], 530, 91 + 22 * i, 0, 1);
    pc::setcolor(4);
    pc::outtextxy(p.enter_x, p.enter_y, "Enter");
    pc::outtextxy(p.esc_x, p.esc_y, "Esc");
    mouse_show();
    for (;;) {
        int ext = 0;
        int c = wait_key(&ext);
        if (c == key_enter || (c == 0 && ext == key_click)) {
            tune_ok();
            break;
        }
        if (c == key_esc) {
            tune_back();
            break;
        }
        pc::putch(7);
    }
    mouse_hide();
    if (history) {
        move_rect(1, 0, 0, 240, 93, 0, 102, 89);
        move_rect(1, 0, 100, 210, 193, 0, 343, 89);
    } else {
        move_rect(1, 102, 89, 553, 182, 0, 102, 89);
    }
    pc::setactivepage(0);
    unstash_font();
    mouse_show();
}

void draw_f1_hint()
{
    draw_text(f1_hint_text, 536, 325, 0, this_program == program_kind::quiz ? pc::OR_PUT : pc::XOR_PUT);
    pc::setcolor(11);
    pc::outtextxy(460, 332, "F1");
}

void striped_background(int colour)
{
    for (int i = 0; i < 8; ++i) {
        pc::setfillpattern(reinterpret_cast<const char*>(stripe_patterns[i + 1]), colour);
        pc::bar(0, 35 + 35 * i, 639, 70 + 35 * i);
    }
    pc::setfillstyle(pc::SOLID_FILL, colour);
    pc::bar(0, 315, 639, 349);
}

} // namespace toolkit
