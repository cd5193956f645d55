// A program that shows one screen of the quiz engine, for end-to-end tests:
//   examrun-probe score P
// shows the score screen for the percentage P, then reports "score done"
// on the console and ends.
#include <cstdlib>
#include <cstring>

#include "platform/boot.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "quiz/score.h"
#include "quiz/traits.h"
#include "toolkit/drawing.h"
#include "toolkit/input.h"
#include "toolkit/stash.h"
#include "toolkit/traits.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::set_program_traits(quiz::quiz_traits);
    if (argc < 3 || std::strcmp(argv[1], "score") != 0) pc::exit(2);
    toolkit::open_graphics();
    toolkit::setup_font_stash();
    toolkit::mouse_init();
    quiz::show_score(std::atoi(argv[2]));
    pc::gotoxy(1, 25);
    pc::printf("score done\n");
    pc::exit(0);
}
