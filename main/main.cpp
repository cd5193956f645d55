// tellora: the main program of the suite.
#include "main/main_menu.h"
#include "platform/boot.h"
#include "toolkit/program.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::this_program = toolkit::program_kind::main;
    tellora::tellora_main(argc, argv);
}
