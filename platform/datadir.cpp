// The data directory of a run. Shipped data are read-only; the files the
// suite changes live in the user's data directory, which is seeded from the
// shipped data and becomes the current directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/datadir.h"
#include "platform/internal.h"

namespace fs = std::filesystem;

#ifndef TELLORA_INSTALLED_DATA
#define TELLORA_INSTALLED_DATA "../../share/tellora"
#endif

namespace pc {

namespace {

// Files the suite writes: the user's copies are never replaced.
bool user_owned(const std::string& name)
{
    if (name == "usedfont.dat" || name == "scndfont.dat" || name == "tempfile.dat" || name == "lesson.sav") return true;
    std::string ext = fs::path(name).extension().string();
    return ext == ".hdr" || ext == ".bdy";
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

bool enter_data_dir()
{
    std::error_code ec;
    if (const char* d = std::getenv("TELLORA_DATA"); d && *d) return ::chdir(d) == 0;
    std::string shipped = shipped_data_dir();
    std::string user = user_data_dir();
    fs::create_directories(user, ec);
    if (ec) return false;
    for (const auto& e : fs::directory_iterator(shipped, ec)) {
        if (!e.is_regular_file()) continue;
        std::string name = e.path().filename().string();
        if (name == "README.md") continue;
        fs::path target = fs::path(user) / name;
        bool exists = fs::exists(target);
        if (exists && (user_owned(name) || fs::last_write_time(target, ec) >= e.last_write_time())) continue;
        fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing, ec);
    }
    return ::chdir(user.c_str()) == 0;
}

} // namespace pc
