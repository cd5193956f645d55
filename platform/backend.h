// What a backend provides below the platform. There are two: the desktop's
// (platform/desktop/: processes that exec one another over a shared
// mapping, a display process, a real shell, libpng, the class's queue) and
// the web edition's (platform/web/: one module instance per program, the
// page as the display, the browser's storage). CMake compiles one of them;
// the platform's other files are the same for both and never ask which.
//
// Besides the functions below a backend defines those of
//   platform/host.h     the clock, waiting on a word, exec, the unsaved note
//   platform/shell.h    the command interpreter behind system()
//   platform/results.h  record_quiz_result, send_waiting_results,
//                       take_class_lessons (the quiz result's hand-over)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/png.h"
#include "platform/results.h"
#include "platform/shell.h"

namespace pc {

// Directory of the running executable.
std::string exe_dir();

// A keystroke or a click that the script gives reaches the machine here:
// stored at once, or, in the web edition under a browser test, typed or
// clicked by the browser through its own input (`name` is the key's name).
void script_key(machine& m, keystroke k, const std::string& name);
void script_click(machine& m, int x, int y, int buttons);

namespace backend {

// --- the start of a program (platform/boot.cpp does the rest) ---------------
// Once, before anything else of the program.
void prepare_process();
// What is wrong with the backend's own settings of a new run (empty: none),
// checked after those of every run.
std::string setting_error();
// The machine of the run this program belongs to, handed on by the program
// before it; null when there is none (the program starts a new run).
machine* inherited_machine();
// Whether a program that joins a run is in the data directory already (a
// process after exec is; a fresh module instance is not).
bool joined_program_in_data_dir();
// Blank memory for a new run's machine; null when there is none.
machine* new_machine();
// A new run's machine is set up: what the later programs of the run need
// to find it (and the run's paths) is put in place.
void hand_on_new_run();
// The new run's display: none when headless, else the window (ends the run
// with a message when it cannot be had).
void start_display(machine& m, bool headless, bool no_mouse);
// The program is attached to its machine and counted.
void machine_attached_done(machine& m);
// The running program's id, as the machine records it.
std::uint32_t program_id();
// Ends the program at once after a message that the run cannot go on.
[[noreturn]] void fatal_exit(int code);

// --- files ------------------------------------------------------------------
// The user's files have changed durably on the host: the backend keeps them
// (the web edition hands them to the browser's storage). false, with the
// reason, when they could not be kept.
bool files_changed(std::string* error);
// rename(2) that fails with EEXIST rather than replace `to`.
int rename_noreplace(const char* from, const char* to);
// Swaps two names at once; -1 with errno EINVAL where that cannot be done.
int rename_exchange(const char* a, const char* b);

// --- script -----------------------------------------------------------------
// Keeps the run's input script (as its first program read it) for the run's
// later programs; false when there is no memory for it.
bool hand_on_script(const std::string& text);

// --- shots ------------------------------------------------------------------
// The bytes of an 8-bit indexed PNG of a width x height picture of palette
// indices; empty when it cannot be encoded.
std::vector<std::uint8_t> encode_png_indexed(const std::uint8_t* pixels, int width, int height,
                                             const std::vector<rgb>& palette);

} // namespace backend

} // namespace pc
