// The one way a whole file is written in place: into a scratch file of its
// own beside the target (NAME.tmpPID-N, a name never taken already, which
// could be a FIFO or the leftover of a process of the same id), then put in
// place by one rename. Used by replace_file (safe_write.h), which adds the
// journal, the fault points and the directory's flush, and by the picture
// files (png.h).
#pragma once

#include <cstddef>
#include <string>

namespace pc {

// A scratch name beside `path` that no other process picks at the same time.
std::string scratch_name(const std::string& path);

// Writes `size` bytes of `data` to a scratch file beside `path`, flushes it
// to the disk when `flush`, and renames it over `path`. `step` (when given)
// is called before each create, write, flush and rename with its name. On
// failure the old file is untouched, the scratch file is gone, and `error`
// (when given) names the file and the reason.
bool write_through_scratch(const std::string& path, const void* data, std::size_t size, bool flush,
                           void (*step)(const char*), std::string* error);

} // namespace pc
