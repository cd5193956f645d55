// The lesson editor's frame: graphics start-up, the start menu, for ever.
#pragma once

namespace lessonedit {

// Closes graphics if open and starts them afresh.
void restart_graphics();
// The start menu; returns after one of its two tasks has run.
void editor_menu();
// Runs until the author leaves (exit code 0) or a file error.
[[noreturn]] void editor_main();

} // namespace lessonedit
