#include "lessonedit/editor.h"

#include "lessonedit/catalogue.h"
#include "lessonedit/input.h"
#include "lessonedit/pages.h"
#include "lessonedit/texts.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/drawing.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"

namespace lessonedit {

namespace {

void draw(const char* text, int x, int y) { toolkit::draw_text(text, x, y, toolkit::big_font, pc::XOR_PUT); }

void panel(int x1, int y1, int x2, int y2, int colour)
{
    pc::rectangle(x1, y1, x2, y2);
    pc::setfillstyle(pc::SOLID_FILL, colour);
    pc::floodfill(x1 + 1, y1 + 1, pc::WHITE);
}

void draw_start_menu()
{
    pc::setcolor(pc::WHITE);
    panel(1, 8, 630, 33, pc::RED);      // title band
    panel(1, 33, 476, 290, pc::YELLOW); // descriptions
    panel(476, 33, 630, 290, pc::BLUE); // entries
    pc::line(1, 100, 630, 100);
    draw(editor_title, 410, 10);
    draw(editor_entries[0], 610, 50);
    draw(editor_entries[1], 610, 103);
    toolkit::invert_bar(500, 50, 624, 70);
    for (int i = 0; i < 2; ++i) draw(pages_description[i], 450, 50 + 21 * i);
    for (int i = 0; i < 7; ++i) draw(catalogue_description[i], 450, 103 + 21 * i);
    draw(footer_text, 575, 305);
    pc::setcolor(pc::WHITE);
    pc::outtextxy(160, 310, footer_latin);
}

} // namespace

void restart_graphics()
{
    pc::closegraph();
    toolkit::open_graphics();
}

void editor_menu()
{
    restart_graphics();
    draw_start_menu();
    const toolkit::row_geometry rows = {500, 50, 124, 21, 33, 1};
    int row = 0;
    if (choose_row(rows, row, true, false) == toolkit::key_esc) leave_editor();
    if (row == 0) {
        pc::cleardevice();
        page_menu();
    } else {
        catalogue_editor();
    }
}

void editor_main()
{
    for (;;) {
        pc::fcloseall();
        editor_menu();
    }
}

} // namespace lessonedit
