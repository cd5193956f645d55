// Writes that the disk refuses: the editor names the file, ends with exit
// code 1, and both of a lesson's files stay as they were.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/lessonedit/editor_run.h"

using namespace edittest;

namespace {

// A directory with a "lessonedit" that runs the real one with files limited
// to `bytes`: longer writes fail as on a full disk.
struct limited_editor {
    explicit limited_editor(int bytes)
    {
        char templ[] = "/tmp/tellora-limit-XXXXXX";
        dir = mkdtemp(templ);
        std::string script = "#!/bin/sh\ntrap '' XFSZ\nexec prlimit --fsize=" + std::to_string(bytes) + ":" +
                             std::to_string(bytes) + " " + harness::bin_dir() + "/lessonedit \"$@\"\n";
        harness::write_file(dir + "/lessonedit", script);
        std::filesystem::permissions(dir + "/lessonedit", std::filesystem::perms::owner_all);
    }
    ~limited_editor() { std::filesystem::remove_all(dir); }
    std::string dir;
};

std::vector<page> pages_of(int n)
{
    std::vector<page> out;
    for (int i = 0; i < n; ++i) out.push_back({"wtpm " + std::to_string(i), 20, 30, {"s'v", "hgehkd", "hgehgd"}});
    return out;
}

std::vector<std::pair<std::string, std::string>> catalogue_of(int n) { return numbered_lessons(n, "]vs", false); }

TEST(WriteFailure, TheFileIsNamedTheExitCodeIsOneAndTheFilesStay)
{
    if (std::system("prlimit --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no prlimit";
    struct row {
        const char* what;
        std::vector<std::string> keys;
        std::string failing;
    } rows[] = {
        // 300 bytes hold a header of three pages but not their body.
        {"remove a page", joined({to_remove_page, typed("les"), {"key Enter"}}), "les.bdy"},
        {"add a page", joined({to_add_page, typed("les"), typed("uk,hk"), typed("", "Esc"), {"key Esc"}}), "les.bdy"},
        {"save the catalogue", joined({to_catalogue, add_command, typed("hf"), typed("more"), save_command}),
         "lesson.sav"},
    };
    for (const row& w : rows) {
        limited_editor bin(300);
        harness::options o = with_files({{"lesson.sav", catalogue(catalogue_of(11))}});
        add_lesson_files(o, "les", pages_of(3));
        add_lesson_files(o, "more", {});
        o.bin_dir = bin.dir;
        harness::run r("lessonedit", {}, o);
        ASSERT_TRUE(steps(r, w.keys)) << w.what;
        EXPECT_EQ(r.exit_code(), 1) << w.what;
        std::string screen = r.text_screen();
        EXPECT_NE(screen.find("\"" + w.failing + "\" keeps what it held before"), std::string::npos) << screen;
        EXPECT_NE(screen.find("cannot write " + w.failing), std::string::npos) << screen;
        EXPECT_EQ(file(r, "les.hdr"), header(pages_of(3))) << w.what;
        EXPECT_EQ(file(r, "les.bdy"), body(pages_of(3))) << w.what;
        EXPECT_EQ(file(r, "lesson.sav"), catalogue(catalogue_of(11))) << w.what;
        // No scratch file is left behind.
        for (const auto& e : std::filesystem::directory_iterator(r.dir))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

} // namespace
