#include "main/main_menu.h"

#include <cstring>

#include "main/font_exchange.h"
#include "main/intro.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/drawing.h"
#include "toolkit/flags.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace tellora {

using namespace toolkit;

const char* const main_menu_texts[5] = {
    "  hgrhzlm hgvzdsdm",    // القائمة الرئيسية (the main menu)
    "jJhvdJo hguhgl hguvfd", // تـاريـخ العالم العربي (0: history)
    "[yvhtdm hguhgl hguvfd", // جغرافية العالم العربي (1: geography)
    "jyddv aJ;Jg hg;JjhfJm", // تغيير شـكـل الكـتابـة (2: change the lettering, the other font)
    "oJJJJJJJJJJJJJJJJJv,[", // خـــــــــــــــــروج (3: leave)
};

const char* const exit_menu_texts[3] = {
    "       ov,[",       // خروج (leave)
    "oJJv,[ lJJJcrJJJj", // خــروج مـــؤقـــت (0: leave for a while, the DOS shell)
    "oJJv,[ kJJJihzJJd", // خــروج نـــهائــي (1: leave for good)
};

// The message where there is no command interpreter.
const char* const no_shell_texts[3] = {
    ",h[im hG,hlv ljhpm",               // واجهة الأوامر متاحة
    "td ksom s'p hgl;jf tr'",           // في نسخة سطح المكتب فقط
    "hqy' Hd ltjhp ggu,]m Ygd hgrhzlm", // اضغط أي مفتاح للعودة إلي القائمة
};

const flag_panel flag_panels[8] = {
    {1, 10, 10},   {4, 230, 10},  {8, 450, 10},   {14, 10, 125},
    {3, 450, 125}, {17, 10, 230}, {11, 230, 230}, {13, 450, 230},
};
// Column by column, top then bottom; then the two middle panels.
const int panel_drawing_order[8] = {0, 5, 1, 6, 2, 7, 3, 4};

namespace {

constexpr row_geometry main_rows{170, 111, 295, 24, 1, 3};
constexpr row_geometry exit_rows{125, 166, 269, 24, 1, 1};

enum main_row { row_history = 0, row_geography = 1, row_fonts = 2, row_leave = 3 };
enum exit_row { row_shell = 0, row_dos = 1 };

void leave_to_text_mode()
{
    pc::closegraph();
    pc::textmode(pc::C80);
}

// Where there is no command interpreter to hand over to (a browser has
// none): a message on the graphics screen until a key, then the menu again.
void no_shell_message()
{
    open_graphics();
    shadowed_box(100, 125, 540, 225, 5, 5, 7, 1);
    pc::setcolor(pc::WHITE);
    pc::rectangle(100, 125, 540, 225);
    for (int i = 0; i < 3; ++i)
        toolkit::draw_text(no_shell_texts[i], 525, 135 + 27 * i, toolkit::big_font, pc::XOR_PUT);
    int extended = 0;
    toolkit::wait_key(&extended);
}

// The DOS shell: the user's interpreter on the text screen until EXIT, then
// the main program again; when that fails, the end.
[[noreturn]] void dos_shell()
{
    leave_to_text_mode();
    pc::gotoxy(1, 1);
    pc::printf("Type EXIT to return to \"Tellora\" .");
    if (pc::system("command.com") < 0) no_shell_message();
    restart_main();
    pc::exit(0);
}

void draw_main_screen()
{
    draw_main_background();
    draw_flag_panels();
}

} // namespace

int start_history() { return pc::execl(pc::history_ovl, nullptr); }
int start_geography() { return pc::execl(pc::landex_ovl, nullptr); }
int restart_main() { return pc::execl(pc::tellora_exe, "f", "nointro", nullptr); }

void draw_main_background()
{
    framed_bar(0, 0, 639, 349, pc::YELLOW, pc::BROWN);
    pc::line(1, 325, 639, 325);
}

void draw_flag_panels()
{
    for (int i : panel_drawing_order) draw_flag(flag_panels[i].type, flag_panels[i].x, flag_panels[i].y);
}

void tellora_main(int argc, char** argv)
{
    finish_font_exchange();
    setup_font_stash();
    if (argc > 1 && std::strcmp(argv[1], "nointro") == 0) {
        open_graphics();
        mouse_init();
        mouse_hide();
        draw_main_screen();
        mouse_show();
    } else {
        intro();
    }
    for (;;) main_menu();
}

void main_menu()
{
    mouse_hide();
    draw_f1_hint();
    shadowed_box(170, 85, 465, 210, 5, 5, pc::LIGHTGRAY, pc::WHITE);
    framed_rows(main_menu_texts, 5, 170, 85, 465, 25, pc::BROWN, 442, 3);
    invert_bar(170, 111, 465, 134);
    mouse_show();
    run_menu({.rows = main_rows,
              .enter =
                  [](int row) {
                      switch (row) {
                      case row_history: start_history(); break;
                      case row_geography: start_geography(); break;
                      case row_fonts: swap_fonts(); break;
                      case row_leave: exit_menu();
                      }
                      return menu_step::stay;
                  },
              .esc = [](int) -> menu_step {
                  pc::closegraph();
                  pc::exit(0);
              }});
}

void exit_menu()
{
    mouse_hide();
    shadowed_box(125, 140, 395, 215, 5, 5, pc::LIGHTGRAY, pc::WHITE);
    pc::setcolor(pc::BROWN);
    pc::rectangle(125, 140, 395, 215);
    framed_rows(exit_menu_texts, 3, 125, 140, 395, 25, pc::BROWN, 360, 3);
    invert_bar(125, 166, 394, 189);
    mouse_show();
    run_menu({.rows = exit_rows,
              .enter = [](int row) -> menu_step {
                  if (row == row_shell) dos_shell();
                  leave_to_text_mode();
                  pc::exit(0);
              },
              .esc =
                  [](int) {
                      restart_main();
                      return menu_step::stay;
                  }});
    pc::exit(0); // not reached: every way out of this menu ends or restarts the program
}

} // namespace tellora
