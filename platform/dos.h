// DOS services: starting programs, the command interpreter, files and memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace pc {

// Replaces the running program by another. `path` is a DOS file name such as
// "landex.ovl"; the arguments follow, ended by a null pointer (the first is
// the started program's argv[0]). Returns -1 when the program cannot be
// started; otherwise it does not return.
int execl(const char* path, ...);

// The suite's programs by the DOS names they start one another with.
inline constexpr const char* tellora_exe = "tellora.exe";
inline constexpr const char* landex_ovl = "landex.ovl";
inline constexpr const char* history_ovl = "history.ovl";
inline constexpr const char* examrun_ovl = "examrun.ovl";
inline constexpr const char* lessonedit_exe = "lessonedit.exe";

// The program a DOS file name starts: its base name without the extension,
// in lower case, among the executables in `programs` ("LANDEX.OVL" ->
// programs/landex), else the name as given when that is an executable;
// empty when there is none.
std::string program_for(const char* dos_name, const std::string& programs);

// Runs a command with the command interpreter and waits for it; the
// interpreter itself ("command.com") is an interactive shell on the text
// screen. Returns its exit status, or -1 when it cannot be run.
int system(const char* command);

// Ends the program with an exit code.
[[noreturn]] void exit(int code);

// Renames a file; fails (-1) when the new name exists already, as DOS does.
int rename(const char* from, const char* to);
// Deletes a file; 0 or -1.
int remove(const char* name);

// Opens a file as the C library does; opening it for writing is journalled.
// A file that is not a regular file (a directory, a FIFO, a device) is not
// opened: the error output names it, and errno is EISDIR or EINVAL.
std::FILE* fopen(const char* name, const char* mode);
int fcloseall();
long filelength(std::FILE* f);

// Reads a file that its format limits to `limit` bytes. Only a regular file
// is read: a directory, a FIFO (which would wait for ever for a writer), a
// device or a socket is refused by its kind, unopened or unread; a regular
// file longer than the limit is refused by its size without reading, and one
// that grows while it is read when one byte more arrives (at most limit + 1
// bytes are read). `size` is the number of bytes taken into `buf` (which
// holds `limit` bytes); on refusal `why` names the file and says what is
// wrong. The big fonts are read under the data directory's lock, any
// exchange of them settled first (platform/font_files.h).
enum class read_status { ok, cannot_open, too_long, failed };
read_status read_file_bounded(const char* name, void* buf, std::size_t limit, std::size_t& size, std::string* why);
// The same into a string, which grows only as far as the file goes.
read_status read_file_bounded(const char* name, std::size_t limit, std::string& out, std::string* why);
// The same for what a user hands on purpose as a stream (an input script,
// which may come from a pipe): a pipe or a device is read too, up to the
// limit and one byte more; only a directory is refused.
read_status read_stream_bounded(const char* name, std::size_t limit, std::string& out, std::string* why);

// Low-level files (0 or a handle on success, -1 on failure); as fopen, only
// regular files are opened.
constexpr int O_RDONLY_DOS = 0;
int dos_open(const char* name, int mode);
int dos_creat(const char* name);
int dos_read(int handle, void* buf, unsigned len);
int dos_write(int handle, const void* buf, unsigned len);
int dos_close(int handle);

// Writes a whole file safely: into a scratch file beside it, flushed, then
// renamed over the old one, so that a crash leaves the old or the new file.
bool write_file_atomic(const char* name, const void* data, std::size_t size);

// The far heap and DOS memory.
unsigned long farcoreleft();
void* farmalloc(unsigned long bytes);
void farfree(void* block);
// Allocates paragraphs of 16 bytes; -1 on success, else the largest block
// that is free (in paragraphs).
int allocmem(unsigned paragraphs, void** block);
// 0 on success, -1 when the block is not one of ours.
int freemem(void* block);

} // namespace pc
