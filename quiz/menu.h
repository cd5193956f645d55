// The quiz program: its start and the menu of quiz lengths.
#pragma once

namespace quiz {

// Program entry: argv[1] is the bank, argv[2] the program to start on
// leaving. Never returns.
[[noreturn]] void examrun_main(int argc, char** argv);

// Draws the menu screen and serves it; returns after a quiz has run. After
// Esc it starts the return program and does not come back.
void length_menu();

// The return programs the engine may start: the suite's programs that
// start a quiz, and the main program.
bool suite_program(const char* name);
// A bank's name: NAME.qes, NAME one to eight letters, digits, '_' or '-'.
bool bank_file_name(const char* name);

// The menu's texts.
extern const char* const menu_title;
extern const char* const menu_prompt;
extern const char* const length_entries[3];
extern const int quiz_lengths[3];

} // namespace quiz
