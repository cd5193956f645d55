// The web edition's command interpreter: a browser has no DOS shell to
// hand over to, so the interpreter says so on the text screen and returns
// at the next key, as if the user had typed EXIT.
#include "platform/console.h"
#include "platform/shell.h"

namespace pc {

void detach_child_from_run() {}

int run_shell_command(const std::string&) { return -1; }

int run_command_interpreter()
{
    pc::printf("\n\nThe DOS shell is only in the desktop edition of Tellora.\nPress a key to return.");
    if (pc::getch() == 0) pc::getch();
    return 0;
}

} // namespace pc
