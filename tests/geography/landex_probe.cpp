// A program that runs one screen of the geography module, for end-to-end
// tests:
//   landex-probe select TITLE
// shows the selection screen under TITLE again and again and reports each
// answer ("chose N" on the console); it ends after an Esc.
#include <cstring>

#include "geography/select.h"
#include "geography/state.h"
#include "geography/traits.h"
#include "platform/boot.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "toolkit/drawing.h"
#include "toolkit/input.h"
#include "toolkit/stash.h"
#include "toolkit/traits.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::set_program_traits(geography::geography_traits);
    toolkit::setup_font_stash();
    toolkit::open_graphics();
    toolkit::mouse_init();
    if (argc < 3 || std::strcmp(argv[1], "select") != 0) pc::exit(2);
    for (;;) {
        int c = geography::select_country(argv[2]);
        pc::gotoxy(1, 25);
        pc::printf("chose %d", c);
        pc::gotoxy(1, 25); // ends the journal's line
        if (c == geography::no_country) pc::exit(0);
    }
}
