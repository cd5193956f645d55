// lessonedit: the lesson editor for the history module's added lessons.
#include "lessonedit/editor.h"
#include "lessonedit/traits.h"
#include "platform/boot.h"
#include "toolkit/traits.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    toolkit::set_program_traits(lessonedit::editor_traits);
    lessonedit::editor_main();
}
