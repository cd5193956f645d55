// Writing files so that a crash or a full disk never leaves a cut one: each
// change is made in a scratch file beside the target, flushed to the disk,
// and put in place by one rename, whose directory is flushed as well.
//
// Every write, flush and rename passes a fault point, where a kill test can
// stop the process: TELLORA_FAULT_AT=N kills it (SIGKILL) at the Nth point,
// and TELLORA_FAULT_DELAY_MS=M sleeps M ms of real time at each point, so that
// a kill from outside can land between two steps.
#pragma once

#include <cstddef>
#include <string>

namespace pc {

// Replaces the file at `path` with `size` bytes of `data`. On any failure the
// old file is left as it was, the scratch file is removed, and `error` (when
// given) names the file and the reason.
bool replace_file(const std::string& path, const void* data, std::size_t size, std::string* error);

// Renames `from` to `to` (replacing `to`) and flushes the directories.
bool rename_durably(const std::string& from, const std::string& to, std::string* error);

// Renames `from` to `to` only when `to` does not exist.
bool rename_no_replace(const std::string& from, const std::string& to, std::string* error);

// Exchanges two files in one atomic step where the file system offers it.
// False with `unsupported` set when it does not (nothing has changed then).
bool exchange_durably(const std::string& a, const std::string& b, bool* unsupported, std::string* error);

// Deletes a file and flushes its directory; a missing file is no failure.
bool remove_durably(const std::string& path, std::string* error);

// Deletes the scratch files (NAME.tmpPID-N, regular files only) that writers
// no longer alive left in `dir` when they were stopped mid-write; those of
// another living process, which may be writing them now, stay, and this
// process's own go (called at start, before it writes). Returns how many
// were deleted. A scratch name taken already is never reused: the writer
// passes to the next.
int remove_stale_scratch_files(const std::string& dir);

// Flushes the directory that holds `path`.
bool sync_directory_of(const std::string& path, std::string* error);

// A point where a kill test may stop the process (see above).
void fault_point(const char* what);

} // namespace pc
