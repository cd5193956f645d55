// The web edition's command interpreter: a browser has none to hand over
// to, so system() reports that it cannot run one, as DOS does when
// COMMAND.COM is missing; the main menu then says so on screen.
#include "platform/shell.h"

namespace pc {

void detach_child_from_run() {}

int run_shell_command(const std::string&) { return -1; }

int run_command_interpreter() { return -1; }

} // namespace pc
