#include "platform/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/scratch_write.h"

namespace pc {

namespace {

long fault_count = 0;

void set_error(std::string* error, const std::string& what, const std::string& path, int err)
{
    if (error) *error = "cannot " + what + " " + path + ": " + std::strerror(err);
}

std::string directory_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The process id in a scratch name of ours, or 0 when the name is not one.
long scratch_owner(const std::string& name)
{
    std::size_t dash = name.rfind('-');
    std::size_t tmp = name.rfind(".tmp", dash);
    if (dash == std::string::npos || tmp == std::string::npos || tmp == 0) return 0;
    auto digits = [&](std::size_t from, std::size_t to) {
        if (from >= to || to - from > 18) return false;
        for (std::size_t i = from; i < to; ++i)
            if (name[i] < '0' || name[i] > '9') return false;
        return true;
    };
    if (!digits(tmp + 4, dash) || !digits(dash + 1, name.size())) return 0;
    return std::strtol(name.c_str() + tmp + 4, nullptr, 10);
}

long env_number(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v) return 0;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : 0;
}

} // namespace

void fault_point(const char*)
{
    // Read at each point (cheap beside the write it guards), so that a child
    // forked after setting them obeys them.
    const long at = env_number("TELLORA_FAULT_AT");
    const long delay_ms = env_number("TELLORA_FAULT_DELAY_MS");
    if (delay_ms > 0) {
        timespec ts{delay_ms / 1000, (delay_ms % 1000) * 1000000L};
        while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
        }
    }
    if (at > 0 && ++fault_count == at) ::raise(SIGKILL);
}

bool sync_directory_of(const std::string& path, std::string* error)
{
    std::string dir = directory_of(path);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        set_error(error, "open the directory", dir, errno);
        return false;
    }
    fault_point("fsync");
    bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot flush a directory
    int err = errno;
    ::close(fd);
    if (!ok) set_error(error, "flush the directory", dir, err);
    if (ok) ok = backend::files_changed(error);
    return ok;
}

bool replace_file(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    journal("write " + path);
    return write_through_scratch(path, data, size, true, fault_point, error) && sync_directory_of(path, error);
}

bool rename_durably(const std::string& from, const std::string& to, std::string* error)
{
    journal("rename " + from + " " + to);
    fault_point("rename");
    if (::rename(from.c_str(), to.c_str()) != 0) {
        set_error(error, "rename " + from + " to", to, errno);
        return false;
    }
    return sync_directory_of(to, error) && (directory_of(from) == directory_of(to) || sync_directory_of(from, error));
}

bool rename_no_replace(const std::string& from, const std::string& to, std::string* error)
{
    journal("rename " + from + " " + to);
    fault_point("rename");
    if (backend::rename_noreplace(from.c_str(), to.c_str()) != 0) {
        set_error(error, "rename " + from + " to", to, errno);
        return false;
    }
    return sync_directory_of(to, error);
}

bool exchange_durably(const std::string& a, const std::string& b, bool* unsupported, std::string* error)
{
    if (unsupported) *unsupported = false;
    fault_point("rename");
    if (backend::rename_exchange(a.c_str(), b.c_str()) != 0) {
        int err = errno;
        if (unsupported) *unsupported = err == EINVAL || err == ENOSYS || err == ENOTSUP;
        set_error(error, "exchange " + a + " with", b, err);
        return false;
    }
    journal("exchange " + a + " " + b);
    return sync_directory_of(a, error);
}

int remove_stale_scratch_files(const std::string& dir)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        long pid = scratch_owner(name);
        if (pid <= 0) continue;
        // A live process may be writing it (another run sharing the
        // directory); only a dead writer's scratch file is stale. Ours are
        // stale too: this process has written nothing yet, and one of the
        // same id before it (ids are reused, in a container often 1 or 2)
        // was stopped mid-write.
        if (pid != ::getpid() && pid <= INT32_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))
            continue;
        std::string path = dir + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

bool remove_durably(const std::string& path, std::string* error)
{
    journal("delete " + path);
    fault_point("delete");
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        set_error(error, "delete", path, errno);
        return false;
    }
    return sync_directory_of(path, error);
}

} // namespace pc
