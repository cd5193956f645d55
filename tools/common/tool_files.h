// File handling shared by the data tools: reading a file whole, writing one
// whole or not at all, and the messages of a wrong command line or a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tool {

// The bytes of the file at `path`; false (and `out` empty) when it cannot be
// opened or read.
bool read_whole(const std::string& path, std::string& out);
bool read_whole(const std::string& path, std::vector<std::uint8_t>& out);

// Writes `size` bytes to `path + ".new"` and renames that over `path`, so
// that a failed write leaves the old file as it was (the scratch file is
// removed then). False on any failure.
bool write_whole(const std::string& path, const void* data, std::size_t size);
bool write_whole(const std::string& path, const std::string& bytes);
bool write_whole(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A number of a tool's text file: the whole word must be one (strtod's and
// strtof's forms), so that "0.3O" is refused. False when it is not.
bool parse_number(const std::string& word, double& value);
bool parse_number(const std::string& word, float& value);

// Prints `lines` (one or more lines, each "usage: ..." or indented, ending in
// a line feed) to standard error and returns 2, the exit code of a wrong
// command line.
int usage(const char* lines);

// Prints "TOOL: MESSAGE" to standard error and returns 1, the exit code of a
// refused input or a file that cannot be read or written.
int fail(const char* tool, const std::string& message);

// The same message for a file: "TOOL: cannot read PATH" / "cannot write PATH".
int cannot_read(const char* tool, const std::string& path);
int cannot_write(const char* tool, const std::string& path);

} // namespace tool
