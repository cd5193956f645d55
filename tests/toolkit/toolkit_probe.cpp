// A program that runs one routine of the toolkit, for end-to-end tests:
//   toolkit-probe PROGRAM SCENARIO [ARGS]
// PROGRAM is main, geography, history or quiz (whose copy of the toolkit to
// use); the scenarios are below.
#include <cstdlib>
#include <cstring>
#include <string>

#include "geography/traits.h"
#include "history/traits.h"
#include "main/traits.h"
#include "platform/boot.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "quiz/traits.h"
#include "toolkit/drawing.h"
#include "toolkit/fail.h"
#include "toolkit/flags.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/outline.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/traits.h"
#include "toolkit/tune.h"

using namespace toolkit;

namespace {

void report(const char* what, int value)
{
    pc::gotoxy(1, 25);
    pc::printf("%s %d", what, value);
    pc::gotoxy(1, 25); // ends the journal's line
}

// A column of four rows, as the main menu has them.
[[noreturn]] void menu()
{
    pc::setfillstyle(pc::SOLID_FILL, 15);
    pc::bar(170, 85, 465, 210);
    pc::setcolor(6);
    for (int i = 0; i < 5; ++i) pc::rectangle(170, 85 + 25 * i, 465, 110 + 25 * i);
    invert_bar(170, 111, 465, 134);
    constexpr row_geometry rows{170, 111, 295, 24, 1, 3};
    run_menu({.rows = rows,
              .enter =
                  [](int row) {
                      report("chose", row);
                      return menu_step::stay;
                  },
              .esc = [](int) -> menu_step { pc::exit(0); },
              .move =
                  [&](int row, int ext) {
                      row = menu_move(rows, row, ext);
                      report("row", row);
                      return row;
                  }});
    pc::exit(0);
}

[[noreturn]] void keys()
{
    // Reports every keystroke the input loop sees (mouse included).
    for (;;) {
        int ext = 0;
        int c = wait_key(&ext);
        if (c == 'q') pc::exit(0);
        pc::gotoxy(1, 25);
        pc::printf("key %d %d", c, ext);
        pc::gotoxy(1, 25);
    }
}

} // namespace

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    std::string prog = argc > 1 ? argv[1] : "main";
    // Each program's own settings of its copy of the toolkit.
    set_program_traits(prog == "geography" ? geography::geography_traits
                       : prog == "history" ? history::history_traits
                       : prog == "quiz"    ? quiz::quiz_traits
                                           : tellora::main_traits);
    std::string scenario = argc > 2 ? argv[2] : "";
    setup_font_stash();
    open_graphics();
    mouse_init();
    if (scenario == "menu") menu();
    if (scenario == "keys") keys();
    if (scenario == "help") {
        // Something under the box to be restored, on both pages.
        pc::setfillstyle(pc::SOLID_FILL, 3);
        pc::bar(0, 0, 639, 349);
        pc::setactivepage(1);
        pc::setfillstyle(pc::SOLID_FILL, 5);
        pc::bar(0, 0, 639, 349);
        pc::setactivepage(0);
        draw_text("hgrhzlm", 400, 100, 0, 1);
        int ext;
        wait_key(&ext); // the test looks at the screen first
        help_box(argc > 3 ? std::atoi(argv[3]) : 0);
        draw_text("hgrhzlm", 400, 200, 0, 1);
        report("closed", 1);
        keys();
    }
    if (scenario == "confirm") {
        for (;;) {
            wait_confirm();
            report("confirmed", 1);
        }
    }
    if (scenario == "tune") {
        play_tune(argc > 3 ? argv[3] : "", argc > 4 ? std::atoi(argv[4]) : 0);
        report("waiting", pc::kbhit());
        keys();
    }
    if (scenario == "fail") fail_open(argc > 3 ? argv[3] : "smallfon.dat");
    if (scenario == "text") {
        draw_text(argc > 3 ? argv[3] : "", 600, 100, 0, 1);
        draw_text(argc > 3 ? argv[3] : "", 600, 150, 1, 1);
        report("drawn", 1);
        keys();
    }
    if (scenario == "outline") {
        outline_origin_x = 100;
        outline_origin_y = 100;
        outline_scale_x = outline_scale_y = 1.0f;
        pc::setcolor(15);
        load_outline(argc > 3 ? argv[3] : "outline.dat", {0, 0, 639, 349});
        report("drawn", 1);
        keys();
    }
    if (scenario == "digits") {
        draw_digits(argc > 3 ? argv[3] : "1980", 300, 100, 1);
        report("drawn", 1);
        keys();
    }
    if (scenario == "flags") {
        static const int panels[8][3] = {{1, 10, 10},   {4, 230, 10},  {8, 450, 10},   {14, 10, 125},
                                         {3, 450, 125}, {17, 10, 230}, {11, 230, 230}, {13, 450, 230}};
        pc::setfillstyle(pc::SOLID_FILL, 14);
        pc::bar(0, 0, 639, 349);
        for (const auto& p : panels) draw_flag(p[0], p[1], p[2]);
        report("drawn", 1);
        keys();
    }
    if (scenario == "stripes") {
        striped_background(4);
        report("drawn", 1);
        keys();
    }
    if (scenario == "hint") {
        draw_f1_hint();
        report("drawn", 1);
        keys();
    }
    pc::exit(9);
}
