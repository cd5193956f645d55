// history: the history module of the suite.
#include "history/menu.h"
#include "history/traits.h"
#include "platform/boot.h"
#include "toolkit/traits.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::set_program_traits(history::history_traits);
    history::history_main();
}
