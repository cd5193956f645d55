// lessonedit: the lesson editor for the history module's added lessons.
#include "lessonedit/editor.h"
#include "platform/boot.h"
#include "toolkit/program.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::this_program = toolkit::program_kind::editor;
    lessonedit::editor_main();
}
