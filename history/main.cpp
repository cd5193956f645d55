// history: the history module of the suite.
#include "history/menu.h"
#include "platform/boot.h"
#include "toolkit/program.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::this_program = toolkit::program_kind::history;
    history::history_main();
}
