#include "platform/scratch_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pc {

namespace {

void set_error(std::string* error, const std::string& what, const std::string& path, int err)
{
    if (error) *error = "cannot " + what + " " + path + ": " + std::strerror(err);
}

} // namespace

std::string scratch_name(const std::string& path)
{
    static unsigned serial = 0;
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

bool write_through_scratch(const std::string& path, const void* data, std::size_t size, bool flush,
                           void (*step)(const char*), std::string* error)
{
    auto at = [&](const char* what) {
        if (step) step(what);
    };
    std::string tmp = scratch_name(path);
    at("write");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // A name taken already (left by an earlier process of the same id, where
    // ids are reused) is passed over for the next.
    for (int tries = 0; fd < 0 && errno == EEXIST && tries < 1000; ++tries) {
        tmp = scratch_name(path);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        set_error(error, "create a scratch file for", path, errno);
        return false;
    }
    auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        set_error(error, what, path, err);
        return false;
    };
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        at("write");
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("write", n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (flush) {
        at("fsync");
        if (::fsync(fd) != 0) return fail("flush", errno);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        set_error(error, "write", path, err);
        return false;
    }
    at("rename");
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        set_error(error, "put in place", path, err);
        return false;
    }
    return true;
}

} // namespace pc
