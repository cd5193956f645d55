// The calls between the web edition's platform and the page's script
// (web/library.js). Those marked as waiting give the browser its turn until
// they return.
#pragma once

#include <cstdint>

extern "C" {
// Waits until *word differs from expected (word null: never), at most
// timeout_ms (forever when negative).
void tellora_wait_word(std::uint32_t* word, std::uint32_t expected, double timeout_ms);
// Re-checks every wait (input arrived, a word changed).
void tellora_wake();
// Hands the machine over: the page copies `size` bytes from `block` into the
// next program's machine, which the next call restores; 1 when it did.
int tellora_machine_restore(void* block, std::uint32_t size);
void tellora_machine_at(void* block, std::uint32_t size);
// Asks the page to start the program at `path` with these arguments once
// this one has ended.
void tellora_exec(const char* path, int argc, char* const argv[]);
// Makes the user's files durable (IndexedDB); waits. 0 on success, else the
// browser's reason is written into `error` (at most error_size bytes).
int tellora_persist(char* error, int error_size);
// The program holds unsaved changes (1) or none (0): the page asks before
// it is left only while it does.
void tellora_unsaved(int unsaved);
// Under a browser test: 1 when the script's keys and clicks are given by the
// browser's own input; then asks the test to give one.
int tellora_real_input();
void tellora_request_input(const char* kind, const char* name, int x, int y, int buttons);
// Hands the JSON of a completed quiz to the page's classroom part.
void tellora_record_result(const char* json);
}
