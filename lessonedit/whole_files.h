// Reading the editor's files whole, and replacing them whole.
#pragma once

#include <string>

namespace lessonedit {

enum class read_result { ok, missing, failed };

// Reads a whole file into `bytes`.
read_result read_whole(const char* name, std::string& bytes);

// Replaces a file by `bytes` so that a crash at any moment leaves either
// the old or the new file: a temporary file beside it, flushed, renamed
// over it. False with a reason when that fails; the old file then stays.
bool replace_whole(const std::string& name, const std::string& bytes, std::string* error);

// Tells on the text screen that a file could not be written, and ends the
// editor with exit code 1.
[[noreturn]] void write_failed(const std::string& name, const std::string& error);

// Tells on the screen that a file cannot be opened, waits for a key and
// starts the editor afresh (exit code 2 when that fails).
[[noreturn]] void editor_error(const char* name);

// The program started after a file error: the editor itself.
extern const char* const restart_program;
[[noreturn]] void restart_editor();

} // namespace lessonedit
