// tellora: the main program of the suite.
#include "main/main_menu.h"
#include "main/traits.h"
#include "platform/boot.h"
#include "toolkit/traits.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::set_program_traits(tellora::main_traits);
    tellora::tellora_main(argc, argv);
}
