// examrun: the quiz engine of the suite.
#include "platform/boot.h"
#include "quiz/menu.h"
#include "toolkit/program.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::this_program = toolkit::program_kind::quiz;
    quiz::examrun_main(argc, argv);
}
