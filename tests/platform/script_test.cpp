// Headless runs driven by a script file (TELLORA_KEYS), as a user on a
// server or CI would run the suite.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/png.h"
#include "tests/harness/harness.h"

namespace fs = std::filesystem;

namespace {

struct script_run {
    int code = -1;
    std::string err;
    std::string journal;
};

script_run run_script(const std::string& script, const std::string& dir)
{
    fs::create_directories(dir);
    harness::write_file(dir + "/keys.txt", script);
    std::string cmd = "cd " + dir + " && env TELLORA_DISPLAY=headless TELLORA_CLOCK=virtual TELLORA_DATA=" + dir +
                      " TELLORA_KEYS=" + dir + "/keys.txt TELLORA_JOURNAL=" + dir + "/journal " + harness::bin_dir() +
                      "/platform-demo 2> " + dir + "/err";
    int st = std::system(cmd.c_str());
    script_run r;
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = harness::read_file(dir + "/err");
    r.journal = harness::read_file(dir + "/journal");
    return r;
}

std::string scratch(const char* name)
{
    std::string d = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tellora-script-" + name +
                    "-" + std::to_string(getpid());
    fs::remove_all(d);
    return d;
}

TEST(Script, DrivesAProgramAndTakesShots)
{
    std::string d = scratch("shots");
    script_run r = run_script("# a comment\nkey Enter\nwait 200\nshot " + d + "/a.png\npage1 " + d +
                                  "/b.png\ntext-screen " + d + "/t.txt\nkey x\nwait 10\ntext-screen " + d + "/u.txt\n",
                              d);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::uint8_t> px;
    std::vector<pc::rgb> pal;
    int w = 0, h = 0;
    ASSERT_TRUE(pc::read_png_indexed(d + "/a.png", px, w, h, pal));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 350);
    ASSERT_EQ(pal.size(), 16u);
    EXPECT_EQ(px[150 * 640 + 590], 2);
    EXPECT_EQ(pal[13].r, pc::ega_colour(36).r);
    ASSERT_TRUE(pc::read_png_indexed(d + "/b.png", px, w, h, pal));
    EXPECT_EQ(px[300 * 640 + 300], 9);
    EXPECT_NE(harness::read_file(d + "/u.txt").find("second alpha beta"), std::string::npos);
    // The script ended: the run ends as with quit.
    EXPECT_NE(r.journal.find("exit 0"), std::string::npos);
    fs::remove_all(d);
}

TEST(Script, ABadLineNamesTheFileAndLineAndEndsTheRun)
{
    const char* bad[] = {"key Hyper\n",
                         "click 10\n",
                         "wait soon\n",
                         "jump\n",
                         "hold both\n",
                         "click 700 10\n",
                         "wait 9223372036854776\n",
                         "wait 9999999999\n",
                         "wait -1\n",
                         "wait 12abc\n"};
    for (const char* line : bad) {
        std::string d = scratch("bad");
        script_run r = run_script(std::string("key Enter\n") + line, d);
        EXPECT_EQ(r.code, 2) << line;
        EXPECT_NE(r.err.find("keys.txt:2"), std::string::npos) << r.err;
        fs::remove_all(d);
    }
}

} // namespace
