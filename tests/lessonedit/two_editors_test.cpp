// Two teachers at once: two editors sharing one data directory add pages to
// the same lesson and lessons to the same catalogue, many times over, one of
// them now and then slowed by a slow disk. Every page and every lesson of
// both is kept, and each page opens its own text.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "lessonfiles/lesson_files.h"
#include "tests/harness/suite.h"
#include "tests/lessonedit/editor_run.h"

using namespace edittest;
namespace fs = std::filesystem;

namespace {

constexpr int pages_each = 5, lessons_each = 6;

std::string page_title(char who, int i) { return std::string("wtpm ") + who + std::to_string(i); }
std::string page_text(char who, int i) { return std::string("s'v ") + who + std::to_string(i); }
std::string lesson_name(char who, int i) { return std::string(1, who) + std::to_string(i); }

// One teacher's session: pages added to "les" one by one, then lessons added
// to the catalogue, each saved at once.
std::string session(char who)
{
    std::vector<std::string> keys;
    for (int i = 0; i < pages_each; ++i)
        keys = joined({keys,
                       to_add_page,
                       typed("les"),
                       typed(page_title(who, i)),
                       typed(page_text(who, i)),
                       typed("", "Esc"),
                       {"key Down", "key Esc"}});
    keys = joined({keys, to_catalogue});
    for (int i = 0; i < lessons_each; ++i)
        keys =
            joined({keys, add_command, typed("]vs " + lesson_name(who, i)), typed(lesson_name(who, i)), save_command});
    keys = joined({keys, {"key Esc", "key Esc"}});
    std::string script;
    for (const std::string& k : keys) script += k + "\n";
    return script;
}

// Starts the editor as a user would, on the directory `dir`.
pid_t start_editor(const std::string& dir, char who, long delay_ms)
{
    std::string keys = dir + "/keys-" + who + ".txt";
    harness::write_file(keys, session(who));
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::string err = dir + "/err-" + who;
    if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
    ::setenv("TELLORA_DISPLAY", "headless", 1);
    ::setenv("TELLORA_CLOCK", "virtual", 1);
    ::setenv("TELLORA_DATA", dir.c_str(), 1);
    ::setenv("TELLORA_KEYS", keys.c_str(), 1);
    ::unsetenv("TELLORA_MACHINE_FD");
    ::unsetenv("TELLORA_JOURNAL");
    if (delay_ms > 0)
        ::setenv("TELLORA_FAULT_DELAY_MS", std::to_string(delay_ms).c_str(), 1);
    else
        ::unsetenv("TELLORA_FAULT_DELAY_MS");
    std::string editor = harness::bin_dir() + "/lessonedit";
    ::execl(editor.c_str(), "lessonedit", static_cast<char*>(nullptr));
    ::_exit(127);
}

// The exit code, or -1 when it did not end within two minutes (then killed).
int wait_for(pid_t pid)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int st = 0;
    while (::waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &st, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(TwoEditors, KeepEveryPageAndLessonOfBoth)
{
    const std::string base = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/tellora-two-editors-" + std::to_string(::getpid());
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::string d = base + "-" + std::to_string(trial);
        fs::remove_all(d);
        fs::copy(harness::source_data_dir(), d);
        fs::remove(d + "/README.md");
        harness::write_file(d + "/lesson.sav", "0");
        for (char who : {'a', 'b'})
            for (int i = 0; i < lessons_each; ++i) {
                harness::write_file(d + "/" + lesson_name(who, i) + ".hdr", " 0 ");
                harness::write_file(d + "/" + lesson_name(who, i) + ".bdy", "");
            }
        // Every third trial one editor writes slowly, as on a slow disk.
        long delay = trial % 3 == 2 ? 20 : 0;
        pid_t a = start_editor(d, 'a', delay), b = start_editor(d, 'b', 0);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        int code_a = wait_for(a), code_b = wait_for(b);
        EXPECT_EQ(code_a, 0) << harness::read_file(d + "/err-a");
        EXPECT_EQ(code_b, 0) << harness::read_file(d + "/err-b");

        // Every page of both, each opening its own text.
        std::string hdr = harness::read_file(d + "/les.hdr"), bdy = harness::read_file(d + "/les.bdy");
        lessonfiles::header h = lessonfiles::parse_header(hdr);
        lessonfiles::body body = lessonfiles::parse_body(bdy);
        std::vector<int> body_of = lessonfiles::pair_pages(h.pages, body.pages);
        std::set<std::string> titles;
        for (std::size_t i = 0; i < h.pages.size(); ++i) {
            std::string title = h.pages[i].title;
            titles.insert(title);
            ASSERT_GE(body_of[i], 0) << title;
            const lessonfiles::page& text = body.pages[static_cast<std::size_t>(body_of[i])].text;
            ASSERT_FALSE(text.lines.empty()) << title;
            EXPECT_EQ("wtpm " + text.lines[0].substr(4), title) << "the page " << title << " opens another's text";
        }
        for (char who : {'a', 'b'})
            for (int i = 0; i < pages_each; ++i) EXPECT_TRUE(titles.count(page_title(who, i))) << page_title(who, i);
        EXPECT_EQ(h.pages.size(), 2u * pages_each);

        // Every lesson of both in the catalogue, once.
        lessonfiles::catalogue_read cat = lessonfiles::parse_catalogue(harness::read_file(d + "/lesson.sav"));
        EXPECT_TRUE(cat.whole());
        std::set<std::string> names;
        for (int i = 0; i < cat.lessons.count; ++i) names.insert(cat.lessons.names[i]);
        EXPECT_EQ(cat.lessons.count, 2 * lessons_each);
        for (char who : {'a', 'b'})
            for (int i = 0; i < lessons_each; ++i) EXPECT_TRUE(names.count(lesson_name(who, i))) << lesson_name(who, i);
        if (::testing::Test::HasFailure()) {
            std::printf("files kept in %s\n", d.c_str());
            break;
        }
        fs::remove_all(d);
    }
}

} // namespace

namespace {

// The other editor gives a page the title this one is adding, while this one
// places its marker: the title is said to be taken and another asked for,
// the typed text kept; both pages are then in the lesson.
TEST(TwoEditors, ATitleTakenMeanwhileIsAskedAgainKeepingTheText)
{
    harness::run r("lessonedit", {}, with_files({{"lesson.sav", "0"}}, {"les"}));
    ASSERT_TRUE(
        steps(r, joined({to_add_page, typed("les"), typed("wtpm a"), typed("s'v a"), typed("", "Esc"), {"key Down"}})));
    std::vector<page> theirs = {{"wtpm a", 100, 50, {"s'v b"}}};
    harness::write_file(r.dir + "/les.hdr", header(theirs));
    harness::write_file(r.dir + "/les.bdy", body(theirs));
    ASSERT_TRUE(r.step({"key Esc"}));
    EXPECT_EQ(bells(r), 1);
    harness::test_shot(r, "lessonedit-title-taken.png");
    ASSERT_TRUE(r.step({"key Enter", "text wtpm c", "key Enter"}));
    ASSERT_TRUE(r.step({"key Esc"}));
    EXPECT_EQ(r.exit_code(), 0);
    lessonfiles::header h = lessonfiles::parse_header(file(r, "les.hdr"));
    lessonfiles::body b = lessonfiles::parse_body(file(r, "les.bdy"));
    std::vector<int> body_of = lessonfiles::pair_pages(h.pages, b.pages);
    ASSERT_EQ(h.pages.size(), 2u);
    EXPECT_STREQ(h.pages[0].title, "wtpm a");
    EXPECT_STREQ(h.pages[1].title, "wtpm c");
    ASSERT_GE(body_of[1], 0);
    EXPECT_EQ(b.pages[static_cast<std::size_t>(body_of[1])].text.lines.at(0), "s'v a");
    ASSERT_GE(body_of[0], 0);
    EXPECT_EQ(b.pages[static_cast<std::size_t>(body_of[0])].text.lines.at(0), "s'v b");
}

} // namespace

namespace {

// While this editor lists the pages to remove one, the other adds a page:
// the page chosen goes, by its title, and the other's page stays.
TEST(TwoEditors, ARemovalKeepsAPageAddedMeanwhile)
{
    std::vector<page> ours = {{"wtpm 0", 20, 30, {"s'v 0"}}, {"wtpm 1", 21, 31, {"s'v 1"}}};
    harness::options o = with_files({{"lesson.sav", "0"}});
    add_lesson_files(o, "les", ours);
    harness::run r("lessonedit", {}, o);
    ASSERT_TRUE(steps(r, joined({to_remove_page, typed("les"), {"key Down"}})));
    std::vector<page> theirs = {ours[0], ours[1], {"wtpm 2", 22, 32, {"s'v 2"}}};
    harness::write_file(r.dir + "/les.hdr", header(theirs));
    harness::write_file(r.dir + "/les.bdy", body(theirs));
    ASSERT_TRUE(r.step({"key Enter", "key Esc"}));
    EXPECT_EQ(r.exit_code(), 0);
    std::vector<page> left = {theirs[0], theirs[2]};
    EXPECT_EQ(file(r, "les.hdr"), header(left));
    EXPECT_EQ(file(r, "les.bdy"), body(left));
}

// The other editor saves the catalogue with a lesson more while this one
// removes one and adds another: the save makes both changes to the other's
// catalogue, and the list shows it so.
TEST(TwoEditors, ASaveMakesItsChangesToTheCatalogueAsTheOtherLeftIt)
{
    harness::options o =
        with_files({{"lesson.sav", catalogue({{"]vs 0", "L0"}, {"]vs 1", "L1"}})}}, {"L0", "L1", "L2", "X"});
    harness::run r("lessonedit", {}, o);
    ASSERT_TRUE(
        steps(r, joined({to_catalogue, remove_command, {"key Enter"}, add_command, typed("]vs x"), typed("X")})));
    harness::write_file(r.dir + "/lesson.sav", catalogue({{"]vs 0", "L0"}, {"]vs 1", "L1"}, {"]vs 2", "L2"}}));
    ASSERT_TRUE(steps(r, save_command));
    EXPECT_EQ(file(r, "lesson.sav"), catalogue({{"]vs 1", "L1"}, {"]vs 2", "L2"}, {"]vs x", "X"}}));
    // The list as saved: the other's lesson on its second row.
    harness::test_shot(r, "lessonedit-catalogue-merged.png");
    ASSERT_TRUE(steps(r, {"key Esc", "key Esc"}));
    EXPECT_EQ(r.exit_code(), 0);
}

} // namespace
