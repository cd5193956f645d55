// Reference screens: each case is an input script of one or more runs, each
// run headless in virtual time from the program it names; every shot taken
// must match the reference picture in this folder exactly, palette and
// colour indices.
// A mismatch leaves the actual shot in the build tree beside the path of the
// expected one; `./run golden-update` accepts a deliberate change.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/png.h"
#include "tests/harness/harness.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct golden_case {
    const char* name; // the script tests/golden/NAME.keys
};

void PrintTo(const golden_case& c, std::ostream* os) { *os << c.name; }

// Each case shoots one program's screens; one case per program keeps a
// change to a screen in exactly one failing test.
const golden_case cases[] = {{"tellora"}, {"landex"}, {"history"}, {"examrun"}, {"score"}, {"lessonedit"}};

const fs::path golden_dir = TELLORA_GOLDEN_DIR;
const fs::path actual_root = TELLORA_GOLDEN_ACTUAL_DIR;

struct script {
    std::vector<std::string> command; // program and its arguments
    std::vector<std::string> lines;   // the commands, shots made absolute
    std::vector<std::string> shots;   // the reference pictures' names
};

// A case holds one or more runs, each begun by a line naming the program:
// "# run: PROGRAM ARG...".
std::vector<script> read_scripts(const fs::path& path, const fs::path& out)
{
    std::vector<script> runs;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# run:", 0) == 0) {
            runs.emplace_back();
            std::istringstream words(line.substr(6));
            for (std::string w; words >> w;) runs.back().command.push_back(w);
            continue;
        }
        if (runs.empty()) continue;
        if (line.rfind("shot ", 0) == 0) {
            std::string name = line.substr(5);
            runs.back().shots.push_back(name);
            line = "shot " + (out / name).string();
        }
        runs.back().lines.push_back(line);
    }
    return runs;
}

// Runs the program with the script; its exit status, or -1.
int run_script(const script& s, const fs::path& work)
{
    fs::path data = work / "data";
    fs::create_directories(data);
    for (const auto& e : fs::directory_iterator(harness::source_data_dir()))
        if (e.is_regular_file() && e.path().filename() != "README.md")
            fs::copy_file(e.path(), data / e.path().filename(), fs::copy_options::overwrite_existing);
    fs::path keys = work / "keys.txt";
    {
        std::ofstream k(keys);
        for (const auto& l : s.lines) k << l << "\n";
    }
    std::vector<std::string> env = {"TELLORA_DISPLAY=headless",
                                    "TELLORA_CLOCK=virtual",
                                    "TELLORA_TIME=2026-12-22T01:30:00",
                                    "TELLORA_KEYS=" + keys.string(),
                                    "TELLORA_JOURNAL=" + (work / "journal.txt").string(),
                                    "TELLORA_DATA=" + data.string(),
                                    "TELLORA_BIN=" + harness::bin_dir(),
                                    "HOME=" + work.string(),
                                    "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = harness::bin_dir() + "/" + s.command.at(0);
    std::vector<std::string> args = s.command;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct picture {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    std::vector<pc::rgb> palette;
};

bool load(const fs::path& path, picture& p)
{
    return pc::read_png_indexed(path.string(), p.pixels, p.w, p.h, p.palette);
}

// Where two pictures first differ, or "" when they are the same.
std::string difference(const picture& want, const picture& got)
{
    if (want.w != got.w || want.h != got.h)
        return "size " + std::to_string(got.w) + "x" + std::to_string(got.h) + ", expected " + std::to_string(want.w) +
               "x" + std::to_string(want.h);
    auto same = [](const pc::rgb& a, const pc::rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    for (std::size_t i = 0; i < std::max(want.palette.size(), got.palette.size()); ++i) {
        pc::rgb none{0, 0, 0};
        const pc::rgb& a = i < want.palette.size() ? want.palette[i] : none;
        const pc::rgb& b = i < got.palette.size() ? got.palette[i] : none;
        if (!same(a, b)) return "palette entry " + std::to_string(i);
    }
    int differ = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < want.pixels.size(); ++i)
        if (want.pixels[i] != got.pixels[i] && differ++ == 0) first = i;
    if (differ == 0) return "";
    return std::to_string(differ) + " pixels, the first at (" + std::to_string(first % want.w) + ", " +
           std::to_string(first / want.w) + ")";
}

class Golden : public ::testing::TestWithParam<golden_case> {};

TEST_P(Golden, ScreensMatchTheirReferences)
{
    const std::string name = GetParam().name;
    fs::path out = actual_root / name;
    fs::remove_all(out);
    fs::create_directories(out);
    std::vector<script> runs = read_scripts(golden_dir / (name + ".keys"), out);
    ASSERT_FALSE(runs.empty()) << name << ".keys names no program";
    std::vector<std::string> shots;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const script& s = runs[i];
        ASSERT_FALSE(s.command.empty()) << name << ".keys: run " << i + 1 << " names no program";
        fs::path work = out / ("run" + std::to_string(i + 1));
        ASSERT_EQ(run_script(s, work), 0) << "journal: " << (work / "journal.txt");
        shots.insert(shots.end(), s.shots.begin(), s.shots.end());
    }
    ASSERT_FALSE(shots.empty()) << name << ".keys takes no shot";
    const bool update = std::getenv("TELLORA_GOLDEN_UPDATE") != nullptr;
    for (const std::string& shot : shots) {
        picture got;
        ASSERT_TRUE(load(out / shot, got)) << "the script took no shot " << shot;
        fs::path expected = golden_dir / shot;
        if (update) {
            fs::copy_file(out / shot, expected, fs::copy_options::overwrite_existing);
            continue;
        }
        picture want;
        ASSERT_TRUE(load(expected, want)) << expected << " is missing: make it with ./run golden-update";
        std::string diff = difference(want, got);
        EXPECT_EQ(diff, "") << shot << " differs from " << expected << "; the actual shot is " << (out / shot)
                            << ". If the change is deliberate, accept it with ./run golden-update";
        if (diff.empty()) fs::remove(out / shot);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, Golden, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
