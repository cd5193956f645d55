// landex: the geography module of the suite.
#include "geography/menu.h"
#include "platform/boot.h"
#include "toolkit/program.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::this_program = toolkit::program_kind::geography;
    geography::geography_main();
}
