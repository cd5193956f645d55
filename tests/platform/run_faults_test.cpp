// Runs as a user starts them from a shell: scripts, settings and the run's
// own files, each misuse answered with a clear message, and none of a
// script's keys lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/datadir.h"
#include "platform/shell.h"
#include "tests/harness/harness.h"

namespace fs = std::filesystem;

namespace {

struct outcome {
    int code = -1;
    std::string err;
    std::string journal;
};

std::string scratch(const std::string& name)
{
    std::string d = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tellora-faults-" + name +
                    "-" + std::to_string(getpid());
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Runs `program` headless in virtual time from directory `dir` with the
// given environment words (and a 60 s limit, so that a hang fails).
outcome run_in(const std::string& dir, const std::string& env, const std::string& program, const std::string& args = "",
               const std::string& before = "")
{
    std::string cmd = "cd " + dir + " && " + before + " env TELLORA_DISPLAY=headless TELLORA_CLOCK=virtual " + env +
                      " timeout 60 " + harness::bin_dir() + "/" + program + " " + args + " 2> " + dir + "/err";
    int st = std::system(cmd.c_str());
    outcome o;
    o.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    o.err = harness::read_file(dir + "/err");
    o.journal = harness::read_file(dir + "/journal");
    return o;
}

std::string data_env(const std::string& dir) { return "TELLORA_DATA=" + dir + " TELLORA_JOURNAL=" + dir + "/journal"; }

// The lines of a journal without their times.
std::vector<std::string> events(const std::string& journal)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < journal.size()) {
        std::size_t nl = journal.find('\n', start);
        std::string line = journal.substr(start, nl - start);
        std::size_t sp = line.find(' ');
        out.push_back(sp == std::string::npos ? line : line.substr(sp + 1));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

TEST(RunFaults, TheLastKeyOfAScriptIsReadAndItsTunePlays)
{
    std::string d = scratch("last-key");
    fs::copy(harness::source_data_dir(), d);
    harness::write_file(d + "/keys.txt", "wait 100\nkey Esc\n");
    outcome o = run_in(d, data_env(d) + " TELLORA_KEYS=" + d + "/keys.txt", "tellora", "nointro");
    EXPECT_EQ(o.code, 0) << o.err;
    std::vector<std::string> e = events(o.journal);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back(), "exit 0");
    // tune_back sounded before the end: the key was read.
    int sounds = 0;
    for (const std::string& l : e) sounds += l.rfind("sound ", 0) == 0 ? 1 : 0;
    EXPECT_GE(sounds, 8) << o.journal;
    fs::remove_all(d);
}

// A key typed while a cue tune plays reaches the program after the tune.
TEST(RunFaults, EscRightAfterF1ClosesTheHelpBox)
{
    harness::run plain("tellora", {"nointro"});
    ASSERT_TRUE(plain.sync());
    harness::run r("tellora", {"nointro"});
    ASSERT_TRUE(r.sync());
    ASSERT_TRUE(r.step({"key F1", "key Esc"}));
    ASSERT_TRUE(plain.step({"wait 5000"}));
    ASSERT_TRUE(r.step({"wait 5000"}));
    int differ = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) differ += r.pixel(0, x, y) != plain.pixel(0, x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0) << "the help box is still open";
    EXPECT_FALSE(r.finished());
}

TEST(RunFaults, AHeldButtonLetsWaitsPass)
{
    std::string d = scratch("hold");
    harness::write_file(
        d + "/keys.txt",
        "key Enter\nwait 100\nclick 600 300\nwait 500\nhold left\nwait 100\nrelease\nwait 10\nkey Esc\n");
    outcome o = run_in(d, data_env(d) + " TELLORA_KEYS=" + d + "/keys.txt", "platform-demo");
    EXPECT_EQ(o.code, 0) << o.err;
    fs::remove_all(d);
}

TEST(RunFaults, RelativeScriptAndJournalAreWhereTheRunStarted)
{
    std::string d = scratch("relative");
    std::string data = d + "/data";
    fs::create_directories(data);
    harness::write_file(d + "/keys.txt", "key Enter\nwait 100\nkey x\nwait 100\nkey Esc\n");
    outcome o = run_in(d, "TELLORA_DATA=" + data + " TELLORA_KEYS=keys.txt TELLORA_JOURNAL=journal", "platform-demo");
    EXPECT_EQ(o.code, 3) << o.err; // the second program's Esc: the script went across the exec
    EXPECT_NE(o.journal.find("exec platform-demo.exe second"), std::string::npos) << o.journal;
    EXPECT_FALSE(fs::exists(data + "/journal"));
    fs::remove_all(d);
}

TEST(RunFaults, AScriptFromAPipeDrivesTheWholeRun)
{
    std::string d = scratch("pipe");
    outcome o = run_in(d, data_env(d) + " TELLORA_KEYS=/dev/stdin", "platform-demo", "",
                       "printf 'key Enter\\nwait 100\\nkey x\\nwait 100\\ntext hi\\nkey Esc\\n' |");
    EXPECT_EQ(o.code, 3) << o.err << o.journal;
    fs::remove_all(d);
}

TEST(RunFaults, UnusableSettingsAndFilesSayWhatIsWrong)
{
    struct row {
        std::string env;
        std::string says;
    } rows[] = {
        {"TELLORA_KEYS=.", "is a directory"},
        {"TELLORA_KEYS=nosuchfile", "cannot open the input script"},
        {"TELLORA_JOURNAL=/nonexistent/journal", "cannot open the journal /nonexistent/journal"},
        {"TELLORA_TIME=-2147483648-01-01T00:00:00", "TELLORA_TIME"},
        {"TELLORA_TIME=2026-13-45T99:99:99", "TELLORA_TIME"},
        {"TELLORA_TIME=2026-02-29T10:00:00", "TELLORA_TIME"},
        {"TELLORA_TIME=2026-12-22T01:30:00junk", "TELLORA_TIME"},
        {"TELLORA_FARHEAP=garbage", "TELLORA_FARHEAP"},
        {"TELLORA_FARHEAP=-1", "TELLORA_FARHEAP"},
        {"TELLORA_FARHEAP=99999999999999999999999", "TELLORA_FARHEAP"},
        // Mistyped values are not taken in silence.
        {"TELLORA_CLOCK=virtua", "TELLORA_CLOCK must be virtual or real, not \"virtua\""},
        {"TELLORA_DISPLAY=headles", "TELLORA_DISPLAY must be headless or window"},
        {"TELLORA_FAULT_AT=abc", "TELLORA_FAULT_AT must be a whole number"},
        {"TELLORA_FAULT_DELAY_MS=-5", "TELLORA_FAULT_DELAY_MS must be a whole number"},
        {"TELLORA_FULLSCREEN=2", "TELLORA_FULLSCREEN must be 0 or 1"},
        {"TELLORA_SMOOTH=yes", "TELLORA_SMOOTH must be 0 or 1"},
        {"TELLORA_MOUSE=off", "TELLORA_MOUSE must be 0 or 1"},
        {"TELLORA_SCALE=abc", "TELLORA_SCALE must be a number from 0.25 to 16"},
        {"TELLORA_VOLUME=200", "TELLORA_VOLUME must be a whole number from 0 to 100"},
        // With no script nothing could ever be typed.
        {"", "needs an input script (TELLORA_KEYS)"},
    };
    for (const row& w : rows) {
        std::string d = scratch("settings");
        outcome o = run_in(d, "TELLORA_DATA=" + d + " " + w.env, "platform-demo");
        EXPECT_EQ(o.code, 2) << w.env;
        EXPECT_NE(o.err.find(w.says), std::string::npos) << w.env << ": " << o.err;
        // The one right message, and no second, wrong one.
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << w.env << ": " << o.err;
        fs::remove_all(d);
    }
    // A bad window setting is named, not taken for a missing X server, when
    // a window is asked for.
    for (const char* env : {"TELLORA_SCALE=abc", "TELLORA_VOLUME=loud"}) {
        std::string d = scratch("window-settings");
        harness::write_file(d + "/keys.txt", "key Esc\n");
        outcome o =
            run_in(d, "TELLORA_DATA=" + d + " TELLORA_KEYS=keys.txt TELLORA_DISPLAY=window " + env, "platform-demo");
        EXPECT_EQ(o.code, 2) << env;
        EXPECT_NE(o.err.find(std::string(env).substr(0, std::string(env).find('='))), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("X11"), std::string::npos) << env << ": " << o.err;
        fs::remove_all(d);
    }
    // Empty settings are no settings.
    for (const char* env : {"TELLORA_TIME=", "TELLORA_FARHEAP=", "TELLORA_SCALE= TELLORA_VOLUME="}) {
        std::string d = scratch("empty-setting");
        harness::write_file(d + "/keys.txt", "key Esc\n");
        outcome o = run_in(d, data_env(d) + " TELLORA_KEYS=keys.txt " + env, "platform-demo");
        EXPECT_EQ(o.code, 0) << env << ": " << o.err;
        fs::remove_all(d);
    }
    // A good date is taken as given.
    std::string d = scratch("good-date");
    harness::write_file(d + "/keys.txt", "key Esc\n");
    outcome o = run_in(d, data_env(d) + " TELLORA_TIME=2024-02-29T23:59:59 TELLORA_KEYS=keys.txt", "platform-demo");
    EXPECT_EQ(o.code, 0) << o.err;
    fs::remove_all(d);
}

// The user's data directory, seeded from the shipped data at the first start.
struct seeded : ::testing::Test {
    std::string home = scratch("seed");
    std::string user = home + "/tellora";
    std::string env = "XDG_DATA_HOME=" + home + " TELLORA_KEYS=" + home + "/keys.txt";
    void SetUp() override { harness::write_file(home + "/keys.txt", "key Esc\n"); }
    void TearDown() override { fs::remove_all(home); }
};

// A full disk (here: a limit on the size of a file) cuts no copy short: the
// failure is reported and the next start copies again.
TEST_F(seeded, AFailedCopyLeavesNoCutFileAndIsRepeated)
{
    // The first start's seeding, in a process whose files cannot grow past
    // 20 KB (the machine itself is bigger, so the seeding runs alone here).
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        rlimit lim{20 * 1024, 20 * 1024};
        ::signal(SIGXFSZ, SIG_IGN);
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        ::unsetenv("TELLORA_DATA");
        if (!std::freopen((home + "/err").c_str(), "w", stderr) || ::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(3);
        bool ok = pc::enter_data_dir();
        std::fflush(stderr);
        ::_exit(ok ? 0 : 1);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    std::string err = harness::read_file(home + "/err");
    EXPECT_NE(err.find("cannot copy the shipped data file usedfont.dat"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(user + "/usedfont.dat"));
    for (const auto& e : fs::directory_iterator(user)) EXPECT_LE(fs::file_size(e.path()), 20u * 1024) << e.path();
    outcome o = run_in(home, env, "platform-demo");
    EXPECT_EQ(o.err.find("cannot copy"), std::string::npos) << o.err;
    EXPECT_EQ(harness::read_file(user + "/usedfont.dat"),
              harness::read_file(harness::source_data_dir() + "/usedfont.dat"));
    EXPECT_EQ(harness::read_file(user + "/speech.dat"), harness::read_file(harness::source_data_dir() + "/speech.dat"));
}

TEST_F(seeded, ADataFileThatIsADirectoryIsReported)
{
    fs::create_directories(user + "/intro.dat");
    outcome o = run_in(home, env, "platform-demo");
    EXPECT_NE(o.err.find("intro.dat is a directory"), std::string::npos) << o.err;
}

// An exchange of the fonts cut off after its first rename, in the user's
// data directory: the start finishes it before seeding anything, so no font
// is taken for missing and the exchange goes on working.
TEST_F(seeded, AnExchangeCutOffIsFinishedBeforeSeeding)
{
    std::string a = harness::read_file(harness::source_data_dir() + "/usedfont.dat");
    std::string b = harness::read_file(harness::source_data_dir() + "/scndfont.dat");
    fs::create_directories(user);
    harness::write_file(user + "/tempfile.dat", a);
    harness::write_file(user + "/scndfont.dat", b);
    outcome o = run_in(home, env, "platform-demo");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(harness::read_file(user + "/usedfont.dat"), b);
    EXPECT_EQ(harness::read_file(user + "/scndfont.dat"), a);
    EXPECT_FALSE(fs::exists(user + "/tempfile.dat"));
}

int open_descriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// The process table is full: the command does not start, the pipe made for
// its output is closed again, and the error output says why.
TEST(RunFaults, AShellCommandThatCannotStartLeaksNothingAndSaysWhy)
{
    std::string d = scratch("fork");
    harness::local_machine();
    std::vector<int> forks = {SYS_clone};
#ifdef SYS_clone3
    forks.push_back(SYS_clone3);
#endif
#ifdef SYS_fork
    forks.push_back(SYS_fork);
#endif
    std::string err = d + "/err";
    int r = harness::with_failing_syscalls(forks, EAGAIN, [&] {
        if (!std::freopen(err.c_str(), "w", stderr)) return 3;
        int before = open_descriptors();
        int rc = pc::run_shell_command("echo never");
        int after = open_descriptors();
        return rc == -1 && after == before ? 0 : 1;
    });
    EXPECT_EQ(r, 0) << "leaked a descriptor or ran";
    EXPECT_NE(harness::read_file(err).find("cannot run \"echo never\""), std::string::npos) << harness::read_file(err);
    fs::remove_all(d);
}

// After an exchange (the fonts swapped) the user deletes usedfont.dat: the
// second font alone becomes the font, and the shipped one is not seeded
// beside it, which would leave the same font under both names.
TEST_F(seeded, AFontDeletedAfterAnExchangeIsNotSeededAgain)
{
    std::string a = harness::read_file(harness::source_data_dir() + "/usedfont.dat");
    std::string b = harness::read_file(harness::source_data_dir() + "/scndfont.dat");
    fs::create_directories(user);
    harness::write_file(user + "/scndfont.dat", a); // the exchange's result, usedfont.dat deleted
    outcome o = run_in(home, env, "tellora", "nointro");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_TRUE(harness::read_file(user + "/usedfont.dat") == a);
    EXPECT_FALSE(fs::exists(user + "/scndfont.dat"));
    // A first start seeds both; so does a start after a first seeding that
    // copied only one of them.
    fs::remove(user + "/usedfont.dat");
    harness::write_file(user + "/scndfont.dat", b);
    o = run_in(home, env, "tellora", "nointro");
    EXPECT_TRUE(harness::read_file(user + "/usedfont.dat") == a);
    EXPECT_TRUE(harness::read_file(user + "/scndfont.dat") == b);
    fs::remove_all(user);
    o = run_in(home, env, "tellora", "nointro");
    EXPECT_TRUE(harness::read_file(user + "/usedfont.dat") == a);
    EXPECT_TRUE(harness::read_file(user + "/scndfont.dat") == b);
}

// Scratch files that writers killed mid-write left are removed at the next
// start, before anything is written; only ours (NAME.tmpPID-N) of writers no
// longer alive: a living run's, and anything else, stay.
TEST(RunFaults, StaleScratchFilesAreRemovedAtStart)
{
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    std::string d = scratch("stale");
    std::string dp = std::to_string(dead), live = std::to_string(::getpid());
    const std::vector<std::string> stale = {"lesson.sav.tmp" + dp + "-1", "usedfont.dat.tmp" + dp + "-3",
                                            "ab.hdr.tmp" + dp + "-12"};
    const std::vector<std::string> kept = {"lesson.sav.tmp" + live + "-1", // a living writer's
                                           "notes.tmp" + dp,               // not our pattern
                                           "x.tmp" + dp + "a-1",
                                           ".tmp" + dp + "-1",
                                           "y.tmp" + dp + "-1x",
                                           "z.tmp-1"};
    for (const std::string& f : stale) harness::write_file(d + "/" + f, "cut");
    for (const std::string& f : kept) harness::write_file(d + "/" + f, "keep");
    fs::create_directories(d + "/dir.tmp" + dp + "-2"); // not a file
    harness::write_file(d + "/keys.txt", "key Esc\n");
    outcome o = run_in(d, data_env(d) + " TELLORA_KEYS=keys.txt", "platform-demo");
    EXPECT_EQ(o.code, 0) << o.err;
    for (const std::string& f : stale) EXPECT_FALSE(fs::exists(d + "/" + f)) << f;
    for (const std::string& f : kept) EXPECT_TRUE(fs::exists(d + "/" + f)) << f;
    EXPECT_TRUE(fs::exists(d + "/dir.tmp" + dp + "-2"));
    fs::remove_all(d);
}

// A script's shot and text screen with relative names land where the run
// was started, also after a program has started another.
TEST(RunFaults, RelativeShotsAreWhereTheRunStarted)
{
    std::string d = scratch("relative-shots");
    std::string data = d + "/data";
    fs::create_directories(data);
    harness::write_file(d + "/keys.txt", "shot one.png\ntext-screen one.txt\nkey Enter\nwait 100\nkey x\nwait 100\n"
                                         "page1 two.png\nkey Esc\n");
    outcome o = run_in(d, "TELLORA_DATA=" + data + " TELLORA_KEYS=keys.txt", "platform-demo");
    EXPECT_EQ(o.code, 3) << o.err;
    for (const char* f : {"one.png", "one.txt", "two.png"}) {
        EXPECT_TRUE(fs::exists(d + "/" + f)) << f;
        EXPECT_FALSE(fs::exists(data + "/" + f)) << f;
    }
    fs::remove_all(d);
}

// A journal or a script's shot that cannot be written says so and ends the
// run with an error; a shot or a text screen replaces only a regular file
// (or makes a new one), never a FIFO, a device or a directory.
TEST(RunFaults, WritesThatFailEndTheRunAndSayWhy)
{
    struct row {
        const char* env;
        const char* keys;
        const char* says;
    } rows[] = {
        {"TELLORA_JOURNAL=/dev/full", "key Esc\n", "cannot write the journal /dev/full (TELLORA_JOURNAL): No space"},
        {"", "shot fifo\nkey Esc\n", "cannot write the screenshot fifo: "},
        {"", "page1 fifo\nkey Esc\n", "cannot write the screenshot fifo: "},
        {"", "text-screen fifo\nkey Esc\n", "cannot write the text screen fifo: "},
        {"", "shot dir\nkey Esc\n", "dir is a directory"},
        {"", "text-screen zero\nkey Esc\n", "zero is not a regular file"},
    };
    for (const row& w : rows) {
        SCOPED_TRACE(w.keys);
        std::string d = scratch("failed-writes");
        ASSERT_EQ(::mkfifo((d + "/fifo").c_str(), 0644), 0);
        fs::create_directories(d + "/dir");
        fs::create_symlink("/dev/zero", d + "/zero");
        harness::write_file(d + "/keys.txt", w.keys);
        std::string env = std::string("TELLORA_DATA=") + d + " TELLORA_KEYS=keys.txt " + w.env;
        outcome o = run_in(d, *w.env ? env : env + " TELLORA_JOURNAL=" + d + "/journal", "platform-demo");
        EXPECT_EQ(o.code, 2) << o.err;
        EXPECT_NE(o.err.find(w.says), std::string::npos) << o.err;
        EXPECT_TRUE(fs::is_fifo(d + "/fifo"));
        EXPECT_TRUE(fs::is_character_file(d + "/zero"));
        for (const auto& e : fs::directory_iterator(d)) {
            EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        }
        fs::remove_all(d);
    }
    // Over a regular file, a shot is written as always.
    std::string d = scratch("shot-over-file");
    harness::write_file(d + "/old.png", "old");
    harness::write_file(d + "/keys.txt", "shot old.png\ntext-screen old.txt\nkey Esc\n");
    outcome o = run_in(d, data_env(d) + " TELLORA_KEYS=keys.txt", "platform-demo");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(harness::read_file(d + "/old.png").substr(1, 3), "PNG");
    EXPECT_TRUE(fs::exists(d + "/old.txt"));
    fs::remove_all(d);
}

// A run whose process id is that of an earlier one killed mid-write (ids are
// reused, in a container often 1 or 2): the scratch files it left carry this
// run's id, yet the editor saves, and they are cleared away.
TEST(RunFaults, ScratchFilesOfAReusedProcessIdBlockNoSave)
{
    std::string d = scratch("reused-pid");
    fs::copy(harness::source_data_dir(), d);
    harness::write_file(d + "/lesson.sav", "0");
    harness::write_file(d + "/one.hdr", " 0 ");
    harness::write_file(d + "/one.bdy", "");
    // The catalogue: add the lesson "one" titled "hf", save, leave.
    harness::write_file(d + "/keys.txt", "key Down\nkey Enter\nkey Enter\ntext hf\nkey Enter\ntext one\nkey Enter\n"
                                         "key Right\nkey Enter\nkey Esc\nkey Esc\n");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The same process goes on as the editor, its id unchanged.
        std::string me = std::to_string(::getpid());
        for (const char* f : {"lesson.sav", "one.hdr"})
            for (int n = 1; n <= 3; ++n)
                harness::write_file(d + "/" + f + ".tmp" + me + "-" + std::to_string(n), "cut");
        if (::chdir(d.c_str()) != 0 || !std::freopen((d + "/err").c_str(), "w", stderr)) ::_exit(126);
        ::setenv("TELLORA_DISPLAY", "headless", 1);
        ::setenv("TELLORA_CLOCK", "virtual", 1);
        ::setenv("TELLORA_DATA", d.c_str(), 1);
        ::setenv("TELLORA_KEYS", "keys.txt", 1);
        ::unsetenv("TELLORA_MACHINE_FD");
        ::alarm(60);
        std::string editor = harness::bin_dir() + "/lessonedit";
        ::execl(editor.c_str(), "lessonedit", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    std::string err = harness::read_file(d + "/err");
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << err;
    EXPECT_EQ(harness::read_file(d + "/lesson.sav").substr(0, 3), "1hf");
    for (const auto& e : fs::directory_iterator(d))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    fs::remove_all(d);
}

bool sanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// A file a user can be handed, made unreadable in some way, and the run
// that meets it: how it ends, and what it says in the journal (the text
// screen) or the error output.
struct handed_file {
    const char* file;
    const char* program;
    const char* args;
    const char* keys;
    int code;
    const char* says;
};

void expect_refused(const outcome& o, const handed_file& w)
{
    EXPECT_EQ(o.code, w.code) << o.err << o.journal;
    EXPECT_TRUE(o.journal.find(w.says) != std::string::npos || o.err.find(w.says) != std::string::npos)
        << o.err << o.journal;
}

// Every file a user can be handed, as a link to /dev/zero (a file that never
// ends): each reader refuses it, naming the file, without reading more than
// its format allows, in a process whose memory is limited to 2 GB.
TEST(RunFaults, AFileThatNeverEndsIsRefusedByName)
{
    const handed_file rows[] = {
        {"usedfont.dat", "tellora", "nointro", "key Esc\n", 2, "opening \"usedfont.dat\""},
        {"scndfont.dat", "tellora", "nointro", "key Down\nkey Down\nkey Enter\nwait 500\nkey Esc\n", 0,
         "Fonts not exchanged: scndfont.dat is a device, not a file"},
        {"tempfile.dat", "tellora", "nointro", "key Esc\n", 0, ""},
        {"intro.dat", "tellora", "", "wait 30000\nkey Esc\n", 0, "intro.dat is a device, not a file"},
        {"speech.dat", "tellora", "", "wait 30000\nkey Esc\n", 0, "speech.dat is a device, not a file"},
        {"map.dat", "landex", "", "key Esc\n", 2, "opening \"map.dat\""},
        {"mapdataa", "landex", "", "key Enter\nwait 1000\n", 2, "opening \"mapdataa\""},
        {"anthems.dat", "landex", "", "key Enter\nwait 1000\nkey Enter\nwait 1000\nkey Up\nkey Enter\nwait 1000\n", 2,
         "opening \"anthems.dat\""},
        {"quesmark.dat", "landex", "", "key Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\nwait 1000\n", 2,
         "opening \"quesmark.dat\""},
        {"horse.img", "history", "", "key Esc\n", 2, "opening \"horse.img\""},
        {"landex.qes", "examrun", "landex.qes landex.ovl", "key Enter\nwait 1000\n", 2, "opening \"landex.qes\""},
        {"keys.txt", "platform-demo", "", "", 2, "longer than 4194304 bytes"},
        // The lesson catalogue: the editor names it, history says why it
        // lists nothing.
        {"lesson.sav", "lessonedit", "", "wait 1000\nkey Down\nkey Enter\nwait 1000\nkey Esc\n", 0,
         "the file \"lesson.sav\" cannot be opened"},
        {"lesson.sav", "history", "",
         "wait 6000\nkey Enter\nwait 1000\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nwait 1000\nkey Esc\n", 0,
         "lesson.sav is a device, not a file"},
        // A lesson's body: no blank page, the file error exit.
        {"sadrel", "history", "", "wait 6000\nkey Enter\nwait 3000\nkey Enter\nwait 1000\nkey Enter\nwait 1000\n", 2,
         "opening \"sadrel\""},
    };
    for (const handed_file& w : rows) {
        SCOPED_TRACE(w.file);
        std::string d = scratch("zero");
        fs::copy(harness::source_data_dir(), d);
        if (std::string(w.file) != "keys.txt") harness::write_file(d + "/keys.txt", w.keys);
        fs::remove(d + "/" + w.file);
        fs::create_symlink("/dev/zero", d + "/" + w.file);
        outcome o = run_in(d, data_env(d) + " TELLORA_KEYS=keys.txt", w.program, w.args,
                           sanitized() ? "" : "ulimit -v 2000000 &&");
        expect_refused(o, w);
        fs::remove_all(d);
    }
}

// Every file a user can be handed, as a FIFO that no one writes (a reader
// would wait for ever): each is refused by its name, tempfile.dat too, which
// is read holding the data directory's lock.
TEST(RunFaults, AFifoIsRefusedByName)
{
    const char* three_enters = "wait 6000\nkey Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\nwait 1000\nkey "
                               "Esc\nkey Esc\nkey Esc\n";
    const char* history_added_lessons =
        "wait 6000\nkey Enter\nwait 1000\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nwait 1000\nkey Esc\n";
    const handed_file rows[] = {
        {"usedfont.dat", "tellora", "nointro", "key Esc\n", 2, "usedfont.dat is a FIFO, not a file"},
        {"scndfont.dat", "tellora", "nointro", "key Down\nkey Down\nkey Enter\nwait 500\nkey Esc\n", 0,
         "Fonts not exchanged: scndfont.dat is a FIFO, not a file"},
        {"tempfile.dat", "tellora", "nointro", "key Esc\n", 0, ""},
        {"intro.dat", "tellora", "", "wait 30000\nkey Esc\n", 0, "intro.dat is a FIFO, not a file"},
        {"speech.dat", "tellora", "", "wait 30000\nkey Esc\n", 0, "speech.dat is a FIFO, not a file"},
        {"map.dat", "landex", "", "key Esc\n", 2, "map.dat is a FIFO, not a file"},
        {"mapdataa", "landex", "", "key Enter\nwait 1000\n", 2, "mapdataa is a FIFO, not a file"},
        {"anthems.dat", "landex", "", "key Enter\nwait 1000\nkey Enter\nwait 1000\nkey Up\nkey Enter\nwait 1000\n", 2,
         "anthems.dat is a FIFO, not a file"},
        {"quesmark.dat", "landex", "", "key Enter\nwait 1000\nkey Enter\nwait 1000\nkey Enter\nwait 1000\n", 2,
         "quesmark.dat is a FIFO, not a file"},
        {"horse.img", "history", "", "key Esc\n", 2, "horse.img is a FIFO, not a file"},
        {"landex.qes", "examrun", "landex.qes landex.ovl", "key Enter\nwait 1000\n", 2,
         "landex.qes is a FIFO, not a file"},
        {"lesson.sav", "lessonedit", "", "wait 1000\nkey Down\nkey Enter\nwait 1000\nkey Esc\n", 0,
         "lesson.sav is a FIFO, not a file"},
        {"smallfon.dat", "landex", "", three_enters, 2, "smallfon.dat is a FIFO, not a file"},
        {"sadrel", "history", "", three_enters, 2, "sadrel is a FIFO, not a file"},
        {"history.qes", "examrun", "history.qes history.ovl", three_enters, 2, "history.qes is a FIFO, not a file"},
        {"les.hdr", "lessonedit", "", "key Enter\nkey Enter\ntext les\nkey Enter\nwait 1000\nkey Esc\nkey Esc\n", 0,
         "les.hdr is a FIFO, not a file"},
        {"lesson.sav", "history", "", history_added_lessons, 0, "lesson.sav is a FIFO, not a file"},
        {"les.bdy", "history", "",
         "wait 6000\nkey Enter\nwait 1000\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nwait 1000\nkey "
         "Enter\nwait 1000\nkey Esc\nkey Esc\n",
         0, "les.bdy is a FIFO, not a file"},
    };
    for (const handed_file& w : rows) {
        SCOPED_TRACE(std::string(w.program) + " " + w.file);
        std::string d = scratch("fifo");
        fs::copy(harness::source_data_dir(), d);
        harness::write_file(d + "/keys.txt", w.keys);
        harness::write_file(d + "/lesson.sav",
                            std::string("1") + "hgHsghl" + std::string(13, '\0') + "les" + std::string(10, '\0'));
        harness::write_file(d + "/les.hdr", " 1 wtpm" + std::string(16, '\0') + " 300 100 ");
        harness::write_file(d + "/les.bdy", std::string("wtpm") + std::string(27, '\0') + "s'v" +
                                                std::string(28, '\0') + std::string(31, '\0'));
        fs::remove(d + "/" + w.file);
        ASSERT_EQ(::mkfifo((d + "/" + w.file).c_str(), 0644), 0);
        outcome o = run_in(d, data_env(d) + " TELLORA_KEYS=keys.txt", w.program, w.args);
        expect_refused(o, w);
        EXPECT_TRUE(fs::is_fifo(d + "/" + w.file));
        fs::remove_all(d);
    }
}

} // namespace
