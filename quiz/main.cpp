// examrun: the quiz engine of the suite.
#include "platform/boot.h"
#include "quiz/menu.h"
#include "quiz/traits.h"
#include "toolkit/traits.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::set_program_traits(quiz::quiz_traits);
    quiz::examrun_main(argc, argv);
}
