#include "toolkit/menu.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/keyboard.h"
#include "toolkit/input.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/traits.h"
#include "toolkit/tune.h"

namespace toolkit {

const char* const f1_hint_text = "hqy'    H, .v hgtHvm hG,s' gglshu]m"; // اضغط    أو زر الفأرة الأوسط للمساعدة

namespace {

// A clicked row is inverted seven times, this long each time.
constexpr unsigned click_blink_ms = 50;

// The invert buffer; a program may use less of it.
std::uint8_t invert_store[8000];

constexpr help_page page0 = {{"jpv; fhGsil H, fhgtHvm>",          // تحرك بالأسهم أو بالفأرة.
                              "hojv fJ     H, f.v hgtHvm hGdsv>", // اختر بـ     أو بزر الفأرة الأيسر.
                              "hqy'     H, hg.v hGdlk ggu,]m>", // اضغط     أو الزر الأيمن للعودة.
                              ",hg.v hG,s' dtjp i`i hglshu]m>"}, // والزر الأوسط يفتح هذه المساعدة.
                             398,
                             120,
                             440,
                             142};
constexpr help_page page1_common = {{"hqy'    H,     H, .v hgtHvm", // اضغط    أو     أو زر الفأرة
                                     "hGdlk H, hGdsv ggrhzlm hgshfrm>", // الأيمن أو الأيسر للقائمة السابقة.
                                     ",hg.v hG,s' dtjp i`i hglshu]m>", // والزر الأوسط يفتح هذه المساعدة.
                                     " "},
                                    357,
                                    98,
                                    448,
                                    98};

constexpr std::uint8_t stripe_patterns[9][8] = {
    {0x00, 0x20, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00}, {0x20, 0x00, 0x02, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x20, 0x02, 0x80, 0x08, 0x20, 0x02, 0x80, 0x08}, {0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11},
    {0x92, 0x29, 0x94, 0x49, 0xa4, 0x49, 0x92, 0x49}, {0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa},
    {0x6d, 0xd6, 0x6b, 0xb6, 0x5b, 0xb6, 0x6d, 0xb6}, {0xbb, 0xee, 0xbb, 0xee, 0xbb, 0xee, 0xbb, 0xee},
    {0xdf, 0xfd, 0x7f, 0xf7, 0xdf, 0xfd, 0x7f, 0xf7},
};

constexpr std::size_t glyph_bytes = sizeof(glyph_buffer);

// Moves a screen rectangle between the pages through the glyph buffer.
void move_rect(int from_page, int x1, int y1, int x2, int y2, int to_page, int x, int y)
{
    pc::setactivepage(from_page);
    pc::getimage(x1, y1, x2, y2, glyph_buffer, glyph_bytes);
    pc::setactivepage(to_page);
    pc::putimage(x, y, glyph_buffer, pc::COPY_PUT, glyph_bytes);
}

} // namespace

std::uint8_t* invert_borrow::data() const { return invert_store; }
std::size_t invert_borrow::size() const { return traits().invert_buffer_size; }

const help_page& help_page_of(int page)
{
    if (page == 0) return page0;
    return traits().help_page1 ? *traits().help_page1 : page1_common;
}

void invert_bar(int x1, int y1, int x2, int y2)
{
    // A rectangle too big for the buffer is left as it is.
    std::size_t room = traits().invert_buffer_size;
    if (pc::imagesize(x1, y1, x2, y2) > room) return;
    pc::getimage(x1, y1, x2, y2, invert_store, room);
    pc::putimage(x1, y1, invert_store, pc::NOT_PUT, room);
}

void invert_row(const row_geometry& g, int r)
{
    int top = g.y + (g.h + g.gap) * r;
    mouse_hide();
    invert_bar(g.x, top, g.x + g.w, top + g.h - 1);
    mouse_show();
}

bool inside_rows(const row_geometry& g, int mx, int my)
{
    return g.x < mx && mx < g.x + g.w && g.y < my && my < g.y + g.h * (g.last + 1);
}

int move_bar(const row_geometry& from, const row_geometry& to, int row)
{
    invert_row(from, row);
    row = row < to.last ? row : to.last;
    invert_row(to, row);
    return row;
}

int menu_move(const row_geometry& g, int current, int key)
{
    switch (key) {
    case key_up:
        invert_row(g, current);
        current = current == 0 ? g.last : current - 1;
        invert_row(g, current);
        return current;
    case key_down:
        invert_row(g, current);
        current = current == g.last ? 0 : current + 1;
        invert_row(g, current);
        return current;
    case key_click: {
        int mx = mouse_x(), my = mouse_y();
        // The outer test counts no gaps.
        if (!inside_rows(g, mx, my)) return current;
        for (int r = 0; r <= g.last; ++r) {
            int top = g.y + (g.h + g.gap) * r;
            if (!(top < my && my < top + g.h)) continue;
            invert_row(g, current);
            for (int i = 0; i < 7; ++i) {
                invert_row(g, r);
                pc::delay(click_blink_ms);
            }
            current = r;
            pc::bios_store_key(pc::scan_enter, key_enter);
        }
        return current;
    }
    default: pc::putch(7); return current;
    }
}

int run_menu(const menu_keys& k, int row)
{
    bool has_rows = k.rows.w > 0;
    bool tunes = !k.keyboard_only;
    for (;;) {
        int ext = 0;
        int c = 0;
        if (k.keyboard_only) {
            c = pc::getch();
            if (c == 0) ext = pc::getch();
        } else {
            c = wait_key(&ext, k.idle);
        }
        bool confirm = c == key_enter || (c == 0 && ext == key_click && k.click_confirms);
        if (c == 0 && ext == key_f1 && k.f1_helps && !k.keyboard_only) {
            if (k.help)
                k.help();
            else
                help_box(k.help_page);
        } else if (confirm) {
            if (k.confirm_tune)
                k.confirm_tune(row);
            else if (tunes)
                tune_ok();
            if (!k.enter || k.enter(row) == menu_step::leave) return row;
        } else if (c == key_esc) {
            if (tunes) tune_back();
            if (!k.esc || k.esc(row) == menu_step::leave) return row;
        } else if (c == 0) {
            if (k.move)
                row = k.move(row, ext);
            else if (has_rows)
                row = menu_move(k.rows, row, ext);
            else if (!k.extended_keys_dropped)
                pc::putch(7);
        } else if (!k.plain_keys_ignored) {
            pc::putch(7);
        }
    }
}

void shadowed_box(int x1, int y1, int x2, int y2, int dx, int dy, int shadow_colour, int box_colour)
{
    pc::setfillstyle(pc::SOLID_FILL, shadow_colour);
    pc::bar(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    pc::setfillstyle(pc::SOLID_FILL, box_colour);
    pc::bar(x1, y1, x2, y2);
}

void framed_rows(const char* const* texts, int n, int x1, int y, int x2, int h, int colour, int text_x, int text_dy)
{
    for (int i = 0; i < n; ++i) {
        pc::setcolor(colour);
        pc::rectangle(x1, y + h * i, x2, y + h * (i + 1));
        draw_text(texts[i], text_x, y + h * i + text_dy, toolkit::big_font, pc::XOR_PUT);
    }
}

void draw_picture_frame()
{
    pc::setcolor(pc::BROWN);
    pc::rectangle(199, 13, 453, 145);
    pc::setcolor(pc::WHITE);
    pc::rectangle(198, 12, 454, 146);
}

void headed_column(const char* heading, const char* const* entries, int n, int y)
{
    pc::setcolor(pc::YELLOW);
    for (int i = 0; i <= n; ++i) pc::rectangle(221, y + 22 * i, 436, y + 22 + 22 * i);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTGREEN);
    pc::floodfill(222, y + 2, pc::YELLOW);
    draw_text(heading, 417, y + 1, toolkit::big_font, pc::XOR_PUT);
    for (int i = 0; i < n; ++i) draw_text(entries[i], 417, y + 24 + 21 * i, toolkit::big_font, pc::XOR_PUT);
}

void wait_confirm()
{
    const program_traits& t = traits();
    run_menu({.help_page = 1,
              .f1_helps = t.confirm_f1_helps,
              .click_confirms = true,
              .extended_keys_dropped = t.confirm_drops_extended});
}

void help_box(int page)
{
    const help_page& p = help_page_of(page);
    bool halves = traits().help_box_in_halves;
    tune_help();
    {
        glyph_borrow borrow;
        mouse_hide();
        // Park the screen under the box on the hidden page.
        if (halves) {
            move_rect(0, 102, 89, 342, 182, 1, 0, 0);
            move_rect(0, 343, 89, 553, 182, 1, 0, 100);
        } else {
            move_rect(0, 102, 89, 553, 182, 1, 102, 89);
        }
        pc::setactivepage(0);
        shadowed_box(102, 89, 550, 180, 3, 2, pc::BROWN, pc::YELLOW);
        pc::setcolor(pc::BLACK);
        pc::rectangle(102, 89, 550, 180);
    }
    for (int i = 0; i < 4; ++i) draw_text(p.lines[i], 530, 91 + 22 * i, toolkit::big_font, pc::XOR_PUT);
    pc::setcolor(pc::RED);
    pc::outtextxy(p.enter_x, p.enter_y, "Enter");
    pc::outtextxy(p.esc_x, p.esc_y, "Esc");
    mouse_show();
    // Enter, the click or Esc closes the box; every other key, F1 too, rings.
    run_menu({.f1_helps = false, .click_confirms = true});
    mouse_hide();
    {
        glyph_borrow borrow;
        if (halves) {
            move_rect(1, 0, 0, 240, 93, 0, 102, 89);
            move_rect(1, 0, 100, 210, 193, 0, 343, 89);
        } else {
            move_rect(1, 102, 89, 553, 182, 0, 102, 89);
        }
        pc::setactivepage(0);
    }
    mouse_show();
}

void draw_f1_hint()
{
    draw_text(f1_hint_text, 536, 325, toolkit::big_font, traits().f1_hint_put);
    pc::setcolor(pc::LIGHTCYAN);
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
