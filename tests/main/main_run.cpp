#include "tests/main/main_run.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace maintest {

program_dir::program_dir(const links& programs)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tellora-bin-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back(0);
    if (mkdtemp(buf.data())) dir = buf.data();
    for (const auto& [name, target] : programs) fs::create_symlink(harness::bin_dir() + "/" + target, dir + "/" + name);
}

program_dir::~program_dir()
{
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void program_dir::remove(const std::string& name) const { fs::remove(dir + "/" + name); }

harness::options program_dir::options() const
{
    harness::options o;
    o.bin_dir = dir;
    return o;
}

const std::vector<std::string> tune_ok_events = {"sound 3520", "sound 3951", "sound 2092", "sound 2348", "sound 2636",
                                                 "sound 2348", "sound 3520", "sound 2092", "nosound"};
const std::vector<std::string> tune_back_events = {"sound 2794", "sound 2092", "sound 2348", "sound 3520", "sound 3951",
                                                   "sound 2092", "sound 2348", "sound 2794", "nosound"};

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<std::string> events_from(const harness::run& r, std::size_t from)
{
    std::vector<std::string> e = r.events();
    if (from >= e.size()) return {};
    return {e.begin() + static_cast<long>(from), e.end()};
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
int count(const std::vector<std::string>& v, const std::string& s)
{
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// Corners of the boxes: white inside, the shadow below right.
bool main_menu_shown(const harness::run& r)
{
    return r.pixel(0, 172, 87) == 15 && r.pixel(0, 468, 213) == 7 && r.pixel(0, 170, 85) == 6;
}

bool exit_menu_shown(const harness::run& r)
{
    return r.pixel(0, 127, 142) == 15 && r.pixel(0, 398, 218) == 7 && r.pixel(0, 125, 140) == 6;
}

// A point of each bar where no letter is drawn: white, or black inverted.
bool main_row_inverted(const harness::run& r, int row) { return r.pixel(0, 175, 111 + 25 * row + 2) == 0; }
bool exit_row_inverted(const harness::run& r, int row) { return r.pixel(0, 128, 166 + 25 * row + 2) == 0; }

int window_step(const harness::run& r, int y0, int y1, int from)
{
    for (int i = from; i <= 116; ++i) {
        bool same = true;
        for (int y = y0; y <= y1 && same; ++y)
            for (int x = 0; x <= 215 && same; ++x) same = r.pixel(0, 220 + x, 175 + y) == r.pixel(1, 200 + x, 2 * i + y);
        if (same) return i;
    }
    return 0;
}

std::string data_file(const harness::run& r, const std::string& name) { return harness::read_file(r.dir + "/" + name); }
std::string shipped(const std::string& name) { return harness::read_file(harness::source_data_dir() + "/" + name); }

} // namespace maintest
