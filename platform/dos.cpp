#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/datadir.h"
#include "platform/font_files.h"
#include "platform/internal.h"
#include "platform/safe_write.h"
#include "platform/shell.h"

namespace pc {

namespace {

unsigned long far_left = 0;
bool far_known = false;
std::set<void*> dos_blocks;

bool executable_file(const std::string& p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

bool journalled_mode(const char* mode) { return std::strpbrk(mode, "wa+") != nullptr; }

// What a file that is not a regular file is, in words after its name.
const char* not_a_file(mode_t mode)
{
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// Opens a file only when it is a regular one: opened without waiting (a
// FIFO would wait for a writer), then looked at. -1 with errno set (EINVAL
// for a file of another kind) otherwise.
int open_regular(const char* name, int flags, mode_t* kind = nullptr)
{
    struct stat st {};
    if (::stat(name, &st) == 0 && !S_ISREG(st.st_mode)) {
        if (kind) *kind = st.st_mode;
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    int fd = ::open(name, flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (kind) *kind = st.st_mode;
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Reads and writes of the file wait as they would have.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

std::string program_for(const char* dos_name, const std::string& programs)
{
    std::string name = dos_name;
    std::size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
    if (!base.empty()) {
        std::string candidate = programs + "/" + base;
        if (executable_file(candidate)) return candidate;
    }
    if (executable_file(name)) return name;
    return {};
}

int execl(const char* path, ...)
{
    std::vector<std::string> args;
    std::va_list ap;
    va_start(ap, path);
    while (const char* a = va_arg(ap, const char*)) args.push_back(a);
    va_end(ap);

    std::string program = path ? program_for(path, exe_dir()) : std::string();
    if (program.empty()) {
        journal(std::string("exec-failed ") + (path ? path : ""));
        return -1;
    }
    journal_flush_console();
    std::string event = std::string("exec ") + path;
    for (const std::string& a : args) event += " " + a;
    journal(event);
    std::fflush(nullptr);

    std::vector<char*> argv;
    std::string self = program;
    if (args.empty()) argv.push_back(self.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    exec_program(program.c_str(), argv.data());
    journal(std::string("exec-failed ") + path);
    return -1;
}

int system(const char* command)
{
    std::string cmd = command ? command : "";
    std::string lower = cmd;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    journal_flush_console(); // what the program printed comes first
    journal("system " + cmd);
    if (lower.empty() || lower == "command.com" || lower == "command") return run_command_interpreter();
    return run_shell_command(cmd);
}

void exit(int code) { end_program(code); }

void end_program(int code)
{
    journal_flush_console();
    machine& m = the_machine();
    if (m.video_mode.load() == mode_text && !text_screen_blank()) {
        // The message stays on the display's text screen until a key, and
        // goes to the error output too.
        std::string dump = text_screen_dump();
        while (!dump.empty() && (dump.back() == '\n' || dump.back() == ' ')) dump.pop_back();
        while (!dump.empty() && dump.front() == '\n') dump.erase(0, 1);
        std::fprintf(stderr, "%s\n", dump.c_str());
        m.hold_text.store(1);
    }
    journal("exit " + std::to_string(code));
    m.exit_code.store(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

int rename(const char* from, const char* to)
{
    journal(std::string("rename ") + from + " " + to);
    // DOS never replaces an existing file by a rename.
    fault_point("rename");
    if (backend::rename_noreplace(from, to) == 0) {
        backend::files_changed(nullptr);
        return 0;
    }
    journal(std::string("rename-failed ") + from + " " + to);
    return -1;
}

int remove(const char* name)
{
    journal(std::string("delete ") + name);
    if (::unlink(name) != 0) return -1;
    backend::files_changed(nullptr);
    return 0;
}

std::FILE* fopen(const char* name, const char* mode)
{
    if (journalled_mode(mode)) journal(std::string("write ") + name);
    // Only a regular file is opened: the C library would open a directory
    // for reading, and wait for ever at a FIFO without a writer.
    struct stat st {};
    if (::stat(name, &st) == 0 && !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "tellora: %s %s\n", name, not_a_file(st.st_mode));
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    int flags = std::strchr(mode, '+') ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
    if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
    int fd = open_regular(name, flags);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) {
        int err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

int fcloseall()
{
    // Streams are closed by their owners; nothing stays open between routines.
    return 0;
}

long filelength(std::FILE* f)
{
    struct stat st {};
    if (!f || fstat(fileno(f), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

namespace {

// Reads from `fd` into `take(data, n)` until the end of the file or until
// more than `limit` bytes came.
// A stream (`regular_only` false) may be a pipe or a device as well; only a
// directory is refused then.
template <class Take>
read_status read_bounded(const char* name, std::size_t limit, std::string* why, bool regular_only, Take take)
{
    auto refuse = [&](read_status s, const std::string& what) {
        if (why) *why = std::string(name) + " " + what;
        return s;
    };
    mode_t kind = 0;
    int fd = regular_only ? open_regular(name, O_RDONLY, &kind) : ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0 && kind != 0) return refuse(read_status::failed, not_a_file(kind));
    if (fd < 0) return refuse(read_status::cannot_open, std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return refuse(read_status::failed, not_a_file(S_IFDIR));
    }
    const std::string longer = "is longer than the " + std::to_string(limit) + " bytes its format allows";
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return refuse(read_status::too_long, longer);
    }
    std::size_t total = 0;
    char block[8192];
    for (;;) {
        // One byte past the limit tells a longer file.
        std::size_t want = std::min(sizeof block, limit + 1 - total);
        ssize_t n = ::read(fd, block, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return refuse(read_status::failed, std::string("cannot be read: ") + std::strerror(err));
        }
        if (n == 0) break;
        std::size_t got = static_cast<std::size_t>(n);
        if (total + got > limit) {
            ::close(fd);
            return refuse(read_status::too_long, longer);
        }
        take(block, got, total);
        total += got;
    }
    ::close(fd);
    return read_status::ok;
}

// A big font is read under the data directory's lock, once an exchange cut
// off is settled: between the renames of an exchange that falls back to
// three, there is no "usedfont.dat". A caller that holds the lock (the
// exchange itself) reads as it is.
void settled_for_reading(const char* name, std::optional<data_dir_lock>& lock)
{
    if (data_dir_locked()) return;
    if (std::strcmp(name, used_font_file) != 0 && std::strcmp(name, second_font_file) != 0) return;
    lock.emplace();
    settle_font_files();
}

} // namespace

read_status read_file_bounded(const char* name, void* buf, std::size_t limit, std::size_t& size, std::string* why)
{
    std::optional<data_dir_lock> lock;
    settled_for_reading(name, lock);
    size = 0;
    auto* into = static_cast<char*>(buf);
    read_status s = read_bounded(name, limit, why, true, [&](const char* data, std::size_t n, std::size_t at) {
        std::memcpy(into + at, data, n);
        size = at + n;
    });
    if (s != read_status::ok) size = 0;
    return s;
}

read_status read_file_bounded(const char* name, std::size_t limit, std::string& out, std::string* why)
{
    std::optional<data_dir_lock> lock;
    settled_for_reading(name, lock);
    out.clear();
    read_status s = read_bounded(name, limit, why, true,
                                 [&](const char* data, std::size_t n, std::size_t) { out.append(data, n); });
    if (s != read_status::ok) out.clear();
    return s;
}

read_status read_stream_bounded(const char* name, std::size_t limit, std::string& out, std::string* why)
{
    out.clear();
    read_status s = read_bounded(name, limit, why, false,
                                 [&](const char* data, std::size_t n, std::size_t) { out.append(data, n); });
    if (s != read_status::ok) out.clear();
    return s;
}

int dos_open(const char* name, int mode)
{
    int flags = (mode & 3) == 0 ? O_RDONLY : (mode & 3) == 1 ? O_WRONLY : O_RDWR;
    if (flags != O_RDONLY) journal(std::string("write ") + name);
    mode_t kind = 0;
    int fd = open_regular(name, flags, &kind);
    if (fd < 0 && kind != 0) std::fprintf(stderr, "tellora: %s %s\n", name, not_a_file(kind));
    return fd;
}

int dos_creat(const char* name)
{
    journal(std::string("write ") + name);
    mode_t kind = 0;
    int fd = open_regular(name, O_WRONLY | O_CREAT | O_TRUNC, &kind);
    if (fd < 0 && kind != 0) std::fprintf(stderr, "tellora: %s %s\n", name, not_a_file(kind));
    return fd;
}

int dos_read(int h, void* buf, unsigned len) { return static_cast<int>(::read(h, buf, len)); }
int dos_write(int h, const void* buf, unsigned len) { return static_cast<int>(::write(h, buf, len)); }
int dos_close(int h) { return ::close(h); }

bool write_file_atomic(const char* name, const void* data, std::size_t size)
{
    std::string error;
    if (replace_file(name, data, size, &error)) return true;
    std::fprintf(stderr, "tellora: %s\n", error.c_str());
    return false;
}

unsigned long farcoreleft()
{
    if (!far_known) {
        far_known = true;
        far_left = 420000;
        if (const char* v = std::getenv("TELLORA_FARHEAP"); v && *v) { // empty: not set
            // Bytes of far heap, 0 to what the PC's memory could hold.
            constexpr unsigned long most = 16UL * 1024 * 1024;
            char* end = nullptr;
            errno = 0;
            unsigned long n = std::isdigit(static_cast<unsigned char>(*v)) ? std::strtoul(v, &end, 10) : 0;
            if (!end || *end != '\0' || errno != 0 || n > most) {
                std::fprintf(stderr, "tellora: TELLORA_FARHEAP must be a number of bytes from 0 to %lu, not \"%s\"\n",
                             most, v);
                end_program(2);
            }
            far_left = n;
        }
    }
    return far_left;
}

void* farmalloc(unsigned long bytes)
{
    if (bytes > farcoreleft()) return nullptr;
    void* p = std::malloc(bytes ? bytes : 1);
    if (p) far_left -= bytes;
    return p;
}

void farfree(void* block) { std::free(block); }

int allocmem(unsigned paragraphs, void** block)
{
    constexpr unsigned largest = 0x9000; // about 576 KB of conventional memory
    if (paragraphs > largest) return static_cast<int>(largest);
    void* p = std::calloc(paragraphs ? paragraphs : 1, 16);
    if (!p) return 0;
    dos_blocks.insert(p);
    *block = p;
    return -1;
}

int freemem(void* block)
{
    auto it = dos_blocks.find(block);
    if (it == dos_blocks.end()) return -1;
    dos_blocks.erase(it);
    std::free(block);
    return 0;
}

} // namespace pc
