#include "platform/console.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/latin_fonts.h"
#include "platform/speaker.h"
#include "platform/utf8.h"

namespace pc {

namespace {

int pending_scan = -1;    // the scan code an extended key still owes
std::string journal_line; // console text not yet ended by a line feed
constexpr std::uint32_t text_attr = 0x07;
constexpr int console_colour = 7; // what the BIOS writes in graphics modes

bool graphics_mode() { return the_machine().video_mode.load() == mode_graphics; }

void clear_text_screen()
{
    machine& m = the_machine();
    for (auto& row : m.text)
        for (auto& cell : row) cell = {' ', text_attr};
    m.cursor_x.store(0);
    m.cursor_y.store(0);
    m.change.fetch_add(1);
}

void scroll_text()
{
    machine& m = the_machine();
    std::memmove(&m.text[0][0], &m.text[1][0], sizeof(text_cell) * text_columns * (text_rows - 1));
    for (auto& cell : m.text[text_rows - 1]) cell = {' ', text_attr};
}

// Scrolls the graphics screen up by one text row of 14 pixels.
void scroll_graphics()
{
    machine& m = the_machine();
    int p = static_cast<int>(m.visual_page.load());
    std::memmove(&m.pages[p][0][0], &m.pages[p][14][0], static_cast<std::size_t>(page_width) * (page_height - 14));
    std::memset(&m.pages[p][page_height - 14][0], 0, static_cast<std::size_t>(page_width) * 14);
}

void draw_cell_graphics(int col, int row, std::uint32_t cp)
{
    machine& m = the_machine();
    int p = static_cast<int>(m.visual_page.load());
    const std::uint8_t* glyph = latin_glyph_8x14(cp);
    for (int y = 0; y < 14; ++y) {
        int py = row * 14 + y;
        if (py >= page_height) break;
        for (int x = 0; x < 8; ++x) m.pages[p][py][col * 8 + x] = (glyph[y] & (0x80 >> x)) ? console_colour : 0;
    }
}

void new_line()
{
    machine& m = the_machine();
    int y = m.cursor_y.load() + 1;
    if (y >= text_rows) {
        if (graphics_mode())
            scroll_graphics();
        else
            scroll_text();
        y = text_rows - 1;
    }
    m.cursor_y.store(y);
}

// The BIOS teletype: one character at the cursor.
void teletype(unsigned char c)
{
    machine& m = the_machine();
    int x = m.cursor_x.load();
    switch (c) {
    case '\r': m.cursor_x.store(0); return;
    case '\n': new_line(); return;
    case '\b':
        if (x > 0) m.cursor_x.store(x - 1);
        return;
    case 7: putch(7); return;
    case '\t':
        do teletype(' ');
        while (m.cursor_x.load() % 8 != 0);
        return;
    default: break;
    }
    int y = m.cursor_y.load();
    std::uint32_t cp = cp437_to_unicode(c);
    if (graphics_mode())
        draw_cell_graphics(x, y, cp);
    else
        m.text[y][x] = {cp, text_attr};
    if (++x >= text_columns) {
        x = 0;
        m.cursor_x.store(0);
        new_line();
    } else {
        m.cursor_x.store(x);
    }
    note_draw();
}

void journal_text(const char* s)
{
    for (; *s; ++s) {
        if (*s == '\n') {
            journal("text " + journal_line);
            journal_line.clear();
        } else if (*s != '\r') {
            journal_line += *s;
        }
    }
}

} // namespace

void journal_flush_console()
{
    if (!journal_line.empty()) {
        journal("text " + journal_line);
        journal_line.clear();
    }
}

void console_reset_for_mode()
{
    // A change of video mode restores the default palette, clears the text
    // screen and homes the cursor.
    machine& m = the_machine();
    for (int i = 0; i < 16; ++i) m.palette[i].store(default_palette[i]);
    clear_text_screen();
}

int kbhit()
{
    poll_begin(true);
    keystroke k;
    bool found = pending_scan >= 0 || peek_key(the_machine(), k);
    poll_done(found);
    return found ? 1 : 0;
}

int getch()
{
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    keystroke k;
    while (!take_key(the_machine(), k)) {
        // A program waiting here does not read the mouse: a click it saw
        // once is over.
        machine& m = the_machine();
        if (m.mouse_click_pending.load() == 2) {
            m.mouse_buttons.store(0);
            m.mouse_click_pending.store(0);
        }
        poll_begin(true);
        poll_done(false);
    }
    if (k.ch == 0 || k.ch == 0xE0) {
        pending_scan = k.scan;
        return 0;
    }
    return k.ch;
}

int putch(int c)
{
    if (c == 7) {
        journal("bell");
        sound_bell();
        return c;
    }
    char s[2] = {static_cast<char>(c), 0};
    journal_text(s);
    teletype(static_cast<unsigned char>(c));
    return c;
}

void console_write(const char* text)
{
    journal_text(text);
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') teletype('\r');
        if (*p == 7) {
            journal("bell");
            sound_bell();
            continue;
        }
        teletype(static_cast<unsigned char>(*p));
    }
    the_machine().change.fetch_add(1);
}

int vprintf(const char* format, std::va_list args)
{
    char buf[4096];
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    console_write(buf);
    return n;
}

int printf(const char* format, ...)
{
    std::va_list ap;
    va_start(ap, format);
    int n = vprintf(format, ap);
    va_end(ap);
    return n;
}

void gotoxy(int column, int row)
{
    journal_flush_console(); // text elsewhere on the screen is another line
    if (column < 1 || column > text_columns || row < 1 || row > text_rows) return;
    the_machine().cursor_x.store(column - 1);
    the_machine().cursor_y.store(row - 1);
    the_machine().change.fetch_add(1);
}

int wherex() { return the_machine().cursor_x.load() + 1; }
int wherey() { return the_machine().cursor_y.load() + 1; }

void textmode(int)
{
    machine& m = the_machine();
    closegraph();
    m.video_mode.store(mode_text);
    console_reset_for_mode();
}

void clrscr()
{
    if (graphics_mode())
        cleardevice();
    else
        clear_text_screen();
}

std::string text_screen_dump()
{
    machine& m = the_machine();
    std::string out;
    for (int r = 0; r < text_rows; ++r) {
        std::string line;
        for (int c = 0; c < text_columns; ++c) {
            std::uint32_t cp = m.text[r][c].ch;
            append_utf8(line, cp ? cp : U' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

bool text_screen_blank()
{
    machine& m = the_machine();
    for (auto& row : m.text)
        for (auto& cell : row)
            if (cell.ch != ' ' && cell.ch != 0) return false;
    return true;
}

} // namespace pc
