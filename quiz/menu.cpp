#include "quiz/menu.h"

#include <cstring>
#include <string_view>

#include "lessonfiles/lesson_files.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "quiz/lights.h"
#include "quiz/quiz.h"
#include "quiz/state.h"
#include "toolkit/drawing.h"
#include "toolkit/fail.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"

namespace quiz {

using namespace toolkit;

const char* const menu_title = "HsJJJzJJJgJJJm";     // أســـئـــلـــة
const char* const menu_prompt = "hojv u]] hGszgm :"; // اختر عدد الأسئلة :
const char* const length_entries[3] = {
    "01 HsJJzJJgJm", // 10 أســئــلـة
    "02 sJJJJJJchb", // 20 ســــــؤالا
    "03 sJJJJJJchb", // 30 ســــــؤالا
};
const int quiz_lengths[3] = {10, 20, 30};

namespace {

constexpr row_geometry length_rows = {220, 140, 200, 20, 0, 2};

constexpr const char* suite_programs[] = {pc::tellora_exe, pc::landex_ovl, pc::history_ovl};

[[noreturn]] void usage()
{
    pc::printf("usage: examrun BANK PROGRAM\n");
    pc::printf("  BANK     the question bank, e.g. landex.qes\n");
    pc::printf("  PROGRAM  the program to start on leaving: tellora.exe, landex.ovl or history.ovl\n");
    pc::exit(2);
}

// After tune_back: the program named on the command line, with no
// arguments.
[[noreturn]] void leave()
{
    pc::closegraph();
    pc::execl(return_program, nullptr);
    fail_open(return_program);
}

void draw_menu_screen()
{
    mouse_hide();
    pc::cleardevice();
    pc::getpalette(&saved_palette);
    pc::setcolor(pc::WHITE);
    pc::line(20, 50, 620, 50);
    draw_text(menu_title, 400, 27, toolkit::big_font, pc::OR_PUT);
    for (int i = 0; i < 3; ++i) draw_text(length_entries[i], 400, 140 + 20 * i, toolkit::big_font, pc::XOR_PUT);
    draw_lights();
    draw_f1_hint();
    invert_bar(220, 140, 420, 159);
    draw_text(menu_prompt, 560, 100, toolkit::big_font, pc::XOR_PUT);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTRED);
    pc::floodfill(30, 40, pc::WHITE);
    mouse_show();
}

} // namespace

bool bank_file_name(const char* name)
{
    // NAME.qes, NAME by the name rule of the lesson files: in the current
    // directory.
    std::string_view n(name);
    constexpr std::string_view extension = ".qes";
    return n.size() > extension.size() && n.ends_with(extension) &&
           lessonfiles::valid_name(n.substr(0, n.size() - extension.size()));
}

bool suite_program(const char* name)
{
    for (const char* p : suite_programs)
        if (std::strcmp(p, name) == 0) return true;
    return false;
}

void examrun_main(int argc, char** argv)
{
    if (argc < 3) usage();
    bank_name = argv[1];
    return_program = argv[2];
    // Both names come from outside: the bank must be a plain bank file of
    // the current directory, and the return program, exec'd later, one of
    // the suite's programs. Either is refused now, before the pupil takes a
    // quiz.
    if (!bank_file_name(bank_name)) {
        pc::printf("examrun: \"%s\" is not the name of a question bank (NAME.qes); it is not read.\n", bank_name);
        pc::exit(2);
    }
    if (!suite_program(return_program)) {
        pc::printf("examrun: \"%s\" is not a program of the suite; it is not started.\n", return_program);
        pc::exit(2);
    }
    open_graphics();
    setup_font_stash();
    mouse_init();
    for (;;) length_menu();
}

void length_menu()
{
    draw_menu_screen();
    menu_keys keys;
    keys.rows = length_rows;
    keys.enter = [](int row) {
        pc::setallpalette(&saved_palette);
        run_quiz(bank_name, quiz_lengths[row]);
        return menu_step::leave;
    };
    keys.esc = [](int) -> menu_step { leave(); };
    // The lights run while no input waits; other plain keys are ignored.
    keys.idle = light_step;
    keys.plain_keys_ignored = true;
    run_menu(keys);
}

} // namespace quiz
