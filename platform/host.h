// What the programs and the display both need from the host: its monotonic
// clock, the machine's time, and waiting on a word of the machine.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/machine.h"

namespace pc {

// The host's monotonic clock in nanoseconds.
std::int64_t monotonic_ns();

// The machine's time in microseconds since the run began: the virtual clock,
// or the real time since the run's start.
std::int64_t machine_time_us(const machine& m);

// Sleeps while `word` holds `expected`, at most timeout_ns (forever when
// negative); returns at once when it holds something else. Every process
// attached to the machine may wait on and wake the same word.
void futex_wait(std::atomic<std::uint32_t>& word, std::uint32_t expected, std::int64_t timeout_ns);
// Wakes everyone waiting on `word`.
void futex_wake(std::atomic<std::uint32_t>& word);

// Sleeps until the monotonic clock reads `ns`.
void sleep_until_ns(std::int64_t ns);

// Replaces the running program by the executable at `path` (execv); returns
// only when it could not be started.
int exec_program(const char* path, char* const argv[]);

// The running program holds changes the user has not saved (or no longer
// does): the web edition asks before its page is left; the desktop, whose
// window is closed only through the program, does nothing.
void note_unsaved_changes(bool unsaved);

} // namespace pc
