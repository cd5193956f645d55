// The web edition's files: the shipped data and the user's files lie in the
// module's memory file system under the data directory; the page keeps the
// user's in IndexedDB. Every durable change ends here, and the program goes
// on only when the browser has stored it.
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/web/bridge.h"

namespace pc::backend {

// One thread: the test and the rename cannot be split.
int rename_noreplace(const char* from, const char* to)
{
    struct stat st {};
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}

// The memory file system has no exchange: the callers fall back to their
// two-step one.
int rename_exchange(const char*, const char*)
{
    errno = EINVAL;
    return -1;
}

bool files_changed(std::string* error)
{
    char reason[256] = {};
    if (tellora_persist(reason, sizeof reason) == 0) return true;
    std::fprintf(stderr, "tellora: the browser did not keep the files: %s\n", reason);
    if (error) *error = std::string("the browser's storage refused the file (") + reason + ")";
    return false;
}

} // namespace pc::backend
