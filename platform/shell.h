// The command interpreter behind system().
#pragma once

#include <string>

namespace pc {

// The interactive shell of the user on the text screen; returns when the
// user leaves it (EXIT or exit).
int run_command_interpreter();
// One command line; its output goes to the console.
int run_shell_command(const std::string& command);

// Prepares a child process of a program: it must not attach to the run.
void detach_child_from_run();

} // namespace pc
