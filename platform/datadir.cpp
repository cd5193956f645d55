// The data directory of a run. Shipped data are read-only; the files the
// suite changes live in the user's data directory, which is seeded from the
// shipped data and becomes the current directory.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/datadir.h"
#include "platform/dos.h"
#include "platform/font_files.h"
#include "platform/internal.h"
#include "platform/safe_write.h"

namespace fs = std::filesystem;

#ifndef TELLORA_INSTALLED_DATA
#define TELLORA_INSTALLED_DATA "../../share/tellora"
#endif

namespace pc {

namespace {

int lock_depth = 0;
int lock_fd = -1;

} // namespace

data_dir_lock::data_dir_lock()
{
    if (lock_depth++ > 0) return;
    lock_fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_fd < 0) return;
    while (::flock(lock_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

data_dir_lock::~data_dir_lock()
{
    if (--lock_depth > 0) return;
    if (lock_fd >= 0) ::close(lock_fd); // closing releases the lock
    lock_fd = -1;
}

bool data_dir_locked() { return lock_depth > 0; }

namespace {

// Files the suite writes: the user's copies are never replaced.
bool user_owned(const std::string& name)
{
    if (name == "usedfont.dat" || name == "scndfont.dat" || name == "tempfile.dat" || name == "lesson.sav") return true;
    std::string ext = fs::path(name).extension().string();
    return ext == ".hdr" || ext == ".bdy";
}

bool is_big_font(const std::string& name) { return name == used_font_file || name == second_font_file; }
const char* other_big_font(const std::string& name)
{
    return name == used_font_file ? second_font_file : used_font_file;
}

// Whether two files hold the same font (nothing longer than a font is read).
bool same_font(const std::string& a, const std::string& b)
{
    std::string x, y;
    return read_file_bounded(a.c_str(), font_file_bytes, x, nullptr) == read_status::ok &&
           read_file_bounded(b.c_str(), font_file_bytes, y, nullptr) == read_status::ok && x == y;
}

} // namespace

// The programs of a build tree use the repository's data; installed, the
// data lie at a fixed place relative to the programs (share/tellora beside
// libexec/tellora).
std::string shipped_data_dir()
{
    std::error_code ec;
#if defined(TELLORA_SOURCE_DATA) && defined(TELLORA_BUILD_BIN)
    if (fs::equivalent(exe_dir(), TELLORA_BUILD_BIN, ec)) return TELLORA_SOURCE_DATA;
#endif
    fs::path installed = (fs::path(exe_dir()) / TELLORA_INSTALLED_DATA).lexically_normal();
    if (fs::exists(installed / "usedfont.dat", ec)) return fs::canonical(installed, ec).string();
    return installed.string();
}

std::string user_data_dir()
{
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/tellora";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/tellora";
}

namespace {

// Copies one shipped file into the user's directory through a scratch file,
// so that a full disk or a crash never leaves a cut copy; a copy that fails
// leaves the old file (or none), and the next start tries again.
bool seed_file(const fs::path& from, const fs::path& to, std::string& error)
{
    std::ifstream in(from, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    auto shipped_size = fs::file_size(from, ec);
    if (!in.eof() && in.fail()) {
        error = "cannot read " + from.string();
        return false;
    }
    if (ec || data.size() != shipped_size) {
        error = "cannot read all of " + from.string();
        return false;
    }
    if (!replace_file(to.string(), data.data(), data.size(), &error)) return false;
    if (fs::file_size(to, ec) != shipped_size || ec) {
        error = "the copy " + to.string() + " is not as long as " + from.string();
        fs::remove(to, ec);
        return false;
    }
    return true;
}

} // namespace

bool enter_data_dir()
{
    std::error_code ec;
    if (const char* d = std::getenv("TELLORA_DATA"); d && *d) {
        if (::chdir(d) == 0) {
            remove_stale_scratch_files(".");
            return true;
        }
        std::fprintf(stderr, "tellora: cannot enter the data directory %s (TELLORA_DATA): %s\n", d,
                     std::strerror(errno));
        return false;
    }
    std::string shipped = shipped_data_dir();
    std::string user = user_data_dir();
    fs::create_directories(user, ec);
    if (ec) {
        std::fprintf(stderr, "tellora: cannot create the data directory %s: %s\n", user.c_str(), ec.message().c_str());
        return false;
    }
    if (::chdir(user.c_str()) != 0) {
        std::fprintf(stderr, "tellora: cannot enter the data directory %s: %s\n", user.c_str(), std::strerror(errno));
        return false;
    }
    // What writes stopped by a crash left is cleared away before anything is
    // written, and an exchange of the fonts cut off by one is settled before
    // anything is seeded, so that no half of it is taken for a missing font.
    // The seeding holds the directory's lock: a font missing for a moment
    // in another run's exchange is not taken for one the user deleted.
    remove_stale_scratch_files(".");
    data_dir_lock lock;
    settle_font_files();
    fs::directory_iterator it(shipped, ec);
    if (ec) {
        std::fprintf(stderr, "tellora: cannot read the shipped data %s: %s\n", shipped.c_str(), ec.message().c_str());
        return true;
    }
    for (const auto& e : it) {
        if (!e.is_regular_file()) continue;
        std::string name = e.path().filename().string();
        if (name == "README.md") continue;
        fs::path target = fs::path(user) / name;
        fs::file_status st = fs::symlink_status(target, ec);
        if (fs::is_directory(st)) {
            std::fprintf(stderr, "tellora: %s is a directory, not the data file it should be\n", target.c_str());
            continue;
        }
        bool exists = fs::exists(st);
        if (exists && (user_owned(name) || fs::last_write_time(target, ec) >= e.last_write_time())) continue;
        // A big font the user deleted after an exchange is not brought back
        // beside the other when that is the very font it would copy (the same
        // font under both names): the second font alone becomes the used one.
        if (!exists && is_big_font(name) &&
            same_font(e.path().string(), (fs::path(user) / other_big_font(name)).string()))
            continue;
        std::string error;
        if (!seed_file(e.path(), target, error))
            std::fprintf(stderr, "tellora: cannot copy the shipped data file %s: %s\n", name.c_str(), error.c_str());
    }
    return true;
}

} // namespace pc
