// What the files of the platform share among themselves; programs never
// include this.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace pc {

void attach_machine(machine* m);

// --- clock ------------------------------------------------------------------
std::int64_t now_us(); // machine time
// "2026-12-22T01:30:00" as calendar seconds, taken as given (no time zone).
bool parse_calendar_time(const char* text, std::int64_t& seconds);
void advance_virtual(std::int64_t us);
bool virtual_time();
void sleep_until_us(std::int64_t t); // real time: sleep; virtual: advance
void idle_yield_done();              // an idle poll gave time away

// --- activity, for the idle rule --------------------------------------------
void note_wait(); // the program waited
void note_draw(); // the program drew (bumps the change counter)

// --- journal ------------------------------------------------------------------
void open_journal();
void journal(const std::string& event);
void journal_flush_console(); // the console's unfinished line, if any

// --- polling ------------------------------------------------------------------
// One poll for input: answers the quit flag, takes script commands (the
// keyboard's polls do; the mouse's only read what a command set), keeps the
// idle rule. `found` tells whether the poll found input.
void poll_begin(bool take_script);
void poll_done(bool found);

// --- script -------------------------------------------------------------------
void load_script();
bool script_line_parses(const std::string& line); // one line of a script, as the run reads it
// At each poll that takes the script; while `holding_input` (a cue that
// throws its keys away plays), only commands that give no input are taken.
void script_service(bool holding_input);
bool script_input_pending();
bool script_active();
// script_key and script_click: the backend's (platform/backend.h).

// --- console ------------------------------------------------------------------
void console_reset_for_mode();
std::string text_screen_dump(); // 25 lines, trailing blanks trimmed
bool text_screen_blank();

// --- screenshots ------------------------------------------------------------
// Each replaces a regular file or makes a new one, never a file of another
// kind; false with the reason in `error` when that fails.
bool writable_target(const std::string& path, std::string* error);
bool write_shot(const std::string& path, int which, std::string* error = nullptr); // 0 visible, 1 hidden page
bool write_text_screen(const std::string& path, std::string* error = nullptr);

// --- exit -----------------------------------------------------------------------
[[noreturn]] void end_program(int code);

// The directory the run was started from (set by its first program), where
// the script's relative file names lead.
constexpr const char* start_dir_variable = "TELLORA_START_DIR";
std::string in_start_dir(const std::string& name);

} // namespace pc
