// The console: keyboard input and text output. Text goes to the 80 x 25 text
// screen in text mode and is drawn in 8 x 14 cells over the graphics screen
// in graphics mode, at the BIOS cursor.
#pragma once

#include <cstdarg>

namespace pc {

constexpr int BW80 = 2;
constexpr int C80 = 3;

// A keystroke is waiting (after answering the display, the script and the
// quit flag).
int kbhit();
// The character of the next keystroke, waiting for one; 0 for an extended
// key, whose scan code the next call returns.
int getch();
// Writes one character; character 7 is the bell.
int putch(int c);
void gotoxy(int column, int row); // 1-based
int wherex();
int wherey();
void textmode(int mode);
void clrscr();
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int vprintf(const char* format, std::va_list args);
// Text as the DOS console writes it ('\n' starts a new line).
void console_write(const char* text);

// Around a cue that throws away the keys typed while it plays: an input
// script keeps its next commands until the program reads input again, so
// that it never loses a key it typed. Calls nest.
void discard_input_begin();
void discard_input_end();

} // namespace pc
