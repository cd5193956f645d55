// landex: the geography module of the suite.
#include "geography/menu.h"
#include "geography/traits.h"
#include "platform/boot.h"
#include "toolkit/traits.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::set_program_traits(geography::geography_traits);
    geography::geography_main();
}
