#include "tests/harness/suite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/graphics.h"

namespace fs = std::filesystem;

namespace harness {

bool has(const std::vector<std::string>& events, const std::string& e)
{
    return std::find(events.begin(), events.end(), e) != events.end();
}

int count(const std::vector<std::string>& events, const std::string& e)
{
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

int bells(const run& r) { return count(r.events(), "bell"); }

void test_shot(const run& r, const std::string& name)
{
    if (const char* d = std::getenv("TELLORA_TEST_SHOTS")) r.save_png(r.visual_page(), std::string(d) + "/" + name);
}

pc::machine& local_screen(const options& o)
{
    pc::machine& m = local_machine(o);
    int driver = pc::EGA, mode = pc::EGAHI;
    pc::initgraph(&driver, &mode, "");
    return m;
}

std::vector<std::string> events_from(const run& r, std::size_t from)
{
    std::vector<std::string> all = r.events();
    if (from >= all.size()) return {};
    return {all.begin() + static_cast<long>(from), all.end()};
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<std::string> tune_ok_events = {"sound 3520", "sound 3951", "sound 2092", "sound 2348", "sound 2636",
                                                 "sound 2348", "sound 3520", "sound 2092", "nosound"};
const std::vector<std::string> tune_back_events = {"sound 2794", "sound 2092", "sound 2348", "sound 3520", "sound 3951",
                                                   "sound 2092", "sound 2348", "sound 2794", "nosound"};

program_dir::program_dir(const links& programs, const std::vector<std::string>& stand_ins)
{
    std::string templ = (fs::temp_directory_path() / "tellora-bin-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    dir = templ;
    for (const auto& [name, target] : programs) fs::create_symlink(bin_dir() + "/" + target, dir + "/" + name);
    for (const std::string& name : stand_ins) {
        std::string path = dir + "/" + name;
        write_file(path, "#!/bin/sh\nexit 0\n");
        chmod(path.c_str(), 0755);
    }
}

program_dir::~program_dir()
{
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void program_dir::remove(const std::string& name) const { fs::remove(dir + "/" + name); }

options program_dir::with_programs(options o) const
{
    o.bin_dir = dir;
    return o;
}

} // namespace harness
