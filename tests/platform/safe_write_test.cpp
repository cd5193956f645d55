// Replacing files safely: the old file survives every failure, and a kill at
// any step leaves the old or the new file whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos.h"
#include "platform/internal.h"
#include "platform/safe_write.h"
#include "tests/harness/harness.h"

namespace fs = std::filesystem;

namespace {

std::string scratch(const char* name) { return harness::scratch_dir(std::string("safe-") + name); }

int entries(const std::string& dir)
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(SafeWrite, ReplacesAndLeavesNoScratchFile)
{
    std::string d = scratch("replace");
    std::string f = d + "/a.dat";
    harness::write_file(f, "old");
    std::string err;
    ASSERT_TRUE(pc::replace_file(f, "new contents", 12, &err)) << err;
    EXPECT_EQ(harness::read_file(f), "new contents");
    EXPECT_EQ(entries(d), 1);
    ASSERT_TRUE(pc::replace_file(d + "/b.dat", "", 0, &err)) << err; // a new, empty file
    EXPECT_TRUE(fs::exists(d + "/b.dat"));
}

// Each way the disk can refuse, made by failing the system call itself, so
// that it fails for root as for anyone: the old file stays, the message
// names the file and the reason, and no scratch file is left.
TEST(SafeWrite, FailureKeepsTheOldFileAndSaysWhy)
{
    struct refusal {
        const char* what;
        std::vector<int> syscalls;
        int error;
        const char* reason;
    };
    const refusal refusals[] = {
        {"a read-only directory", {SYS_open, SYS_openat}, EACCES, "Permission denied"},
        {"a full disk", {SYS_write}, ENOSPC, "No space left on device"},
        {"a full disk at the flush", {SYS_fsync}, ENOSPC, "No space left on device"},
        {"a rename refused", {SYS_rename, SYS_renameat, SYS_renameat2}, EROFS, "Read-only file system"},
    };
    for (const refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        std::string d = scratch("refused");
        std::string f = d + "/a.dat";
        harness::write_file(f, "old");
        // The message leaves the child through a pipe opened before the
        // filter, written with a call the filter lets through.
        int pipe_fds[2];
        ASSERT_EQ(pipe(pipe_fds), 0);
        int failed = harness::with_failing_syscalls(r.syscalls, r.error, [&] {
            std::string err;
            bool ok = pc::replace_file(f, "new", 3, &err);
            iovec v{err.data(), err.size()};
            if (::writev(pipe_fds[1], &v, 1) != static_cast<ssize_t>(err.size())) return 3;
            return ok ? 0 : 1;
        });
        close(pipe_fds[1]);
        std::string err;
        char buf[512];
        for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<std::size_t>(n));
        close(pipe_fds[0]);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(harness::read_file(f), "old");
        EXPECT_EQ(entries(d), 1);
        EXPECT_NE(err.find(f), std::string::npos) << err;
        EXPECT_NE(err.find(r.reason), std::string::npos) << err;
    }
}

// Scratch names of this process's id taken already (an earlier process of
// the same id, killed mid-write, left them): the write passes them over and
// leaves them be.
TEST(SafeWrite, ScratchNamesTakenAlreadyArePassedOver)
{
    std::string d = scratch("taken");
    std::string f = d + "/lesson.sav";
    for (int n = 1; n <= 40; ++n)
        harness::write_file(f + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(n), "cut");
    std::string err;
    ASSERT_TRUE(pc::replace_file(f, "1x", 2, &err)) << err;
    EXPECT_EQ(harness::read_file(f), "1x");
    EXPECT_EQ(entries(d), 41);
    // At a start they are stale: no write of this process is under way.
    EXPECT_EQ(pc::remove_stale_scratch_files(d), 40);
    EXPECT_EQ(entries(d), 1);
}

// The script's text screen on a full disk: the failure is told, and neither
// a cut file nor a scratch file stays.
TEST(SafeWrite, ATextScreenOnAFullDiskFailsAndLeavesNothing)
{
    harness::local_machine();
    std::string d = scratch("text-screen");
    std::string f = d + "/screen.txt";
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    int failed = harness::with_failing_syscalls({SYS_write}, ENOSPC, [&] {
        std::string err;
        bool ok = pc::write_text_screen(f, &err);
        iovec v{err.data(), err.size()};
        if (::writev(pipe_fds[1], &v, 1) != static_cast<ssize_t>(err.size())) return 3;
        return ok ? 0 : 1;
    });
    close(pipe_fds[1]);
    char buf[512];
    ssize_t n = read(pipe_fds[0], buf, sizeof buf);
    close(pipe_fds[0]);
    std::string err(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(failed, 1);
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    EXPECT_EQ(entries(d), 0);
    std::string why;
    ASSERT_TRUE(pc::write_text_screen(f, &why)) << why;
    EXPECT_EQ(harness::read_file(f).size(), pc::text_screen_dump().size());
}

TEST(SafeWrite, FailuresNameTheFileAndLeaveNothingBehind)
{
    std::string d = scratch("fail");
    std::string err;
    EXPECT_FALSE(pc::replace_file(d + "/none/a.dat", "x", 1, &err));
    EXPECT_NE(err.find(d + "/none/a.dat"), std::string::npos) << err;
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;
    // A directory where the file should be: the rename fails at the end.
    fs::create_directories(d + "/sub/x");
    err.clear();
    EXPECT_FALSE(pc::replace_file(d + "/sub", "x", 1, &err));
    EXPECT_NE(err.find(d + "/sub"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory(d + "/sub/x"));
    EXPECT_EQ(entries(d), 1);
}

TEST(SafeWrite, RenamesExchangesAndRemoves)
{
    std::string d = scratch("rename");
    harness::write_file(d + "/a", "A");
    harness::write_file(d + "/b", "B");
    std::string err;
    EXPECT_FALSE(pc::rename_no_replace(d + "/a", d + "/b", &err));
    EXPECT_NE(err.find(d + "/b"), std::string::npos);
    bool unsupported = false;
    if (pc::exchange_durably(d + "/a", d + "/b", &unsupported, &err)) {
        EXPECT_EQ(harness::read_file(d + "/a"), "B");
        EXPECT_EQ(harness::read_file(d + "/b"), "A");
    } else {
        EXPECT_TRUE(unsupported) << err;
    }
    ASSERT_TRUE(pc::rename_durably(d + "/a", d + "/c", &err)) << err;
    EXPECT_FALSE(fs::exists(d + "/a"));
    ASSERT_TRUE(pc::remove_durably(d + "/c", &err)) << err;
    EXPECT_TRUE(pc::remove_durably(d + "/c", &err)); // already gone
    EXPECT_EQ(entries(d), 1);
}

// Kills the writer at each of its fault points in turn: the file is always
// the old or the new contents, never a mixture or a cut.
TEST(SafeWrite, AKillAtAnyPointLeavesOldOrNew)
{
    std::string d = scratch("kill");
    std::string f = d + "/a.dat";
    std::string old_text(5000, 'o'), new_text(7000, 'n');
    bool saw_new = false;
    int kills = 0;
    for (int at = 1; at <= 8; ++at) {
        harness::write_file(f, old_text);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("TELLORA_FAULT_AT", std::to_string(at).c_str(), 1);
            std::string err;
            bool ok = pc::replace_file(f, new_text.data(), new_text.size(), &err);
            ::_exit(ok ? 0 : 1);
        }
        int st = 0;
        ::waitpid(pid, &st, 0);
        std::string now = harness::read_file(f);
        EXPECT_TRUE(now == old_text || now == new_text) << "kill at point " << at;
        if (now == new_text) saw_new = true;
        if (WIFEXITED(st))
            EXPECT_EQ(now, new_text) << "finished before point " << at;
        else {
            EXPECT_EQ(WTERMSIG(st), SIGKILL);
            ++kills;
        }
        for (const auto& e : fs::directory_iterator(d))
            if (e.path() != f) fs::remove(e.path()); // a killed writer's scratch file
    }
    EXPECT_TRUE(saw_new);
    EXPECT_GE(kills, 5); // create, write, flush, rename, directory flush
}

// A reader takes a file only as far as its format allows: a file of the limit
// is read whole; anything longer is refused, a huge sparse file by its size
// without being read. Only regular files are read: a device or a FIFO (which
// would wait for a writer for ever) is refused by its kind; a stream (an
// input script) may be one, and is read as far as the limit and a byte more.
TEST(BoundedRead, ReadsUpToTheLimitAndRefusesTheRest)
{
    std::string d = scratch("bounded");
    harness::write_file(d + "/exact", std::string(100, 'a'));
    harness::write_file(d + "/longer", std::string(101, 'a'));
    harness::write_file(d + "/empty", "");
    {
        int fd = ::open((d + "/sparse").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 2L << 30), 0); // 2 GB, no block of it written
        ::close(fd);
    }
    fs::create_symlink("/dev/zero", d + "/zero");
    fs::create_directories(d + "/dir");
    ASSERT_EQ(::mkfifo((d + "/fifo").c_str(), 0644), 0);
    struct row {
        const char* name;
        pc::read_status want;
        std::size_t size;
        const char* says;
    } rows[] = {
        {"exact", pc::read_status::ok, 100, ""},
        {"empty", pc::read_status::ok, 0, ""},
        {"longer", pc::read_status::too_long, 0, "longer is longer than the 100 bytes its format allows"},
        {"sparse", pc::read_status::too_long, 0, "sparse is longer than the 100 bytes"},
        {"zero", pc::read_status::failed, 0, "zero is a device, not a file"},
        {"fifo", pc::read_status::failed, 0, "fifo is a FIFO, not a file"},
        {"dir", pc::read_status::failed, 0, "dir is a directory, not a file"},
        {"missing", pc::read_status::cannot_open, 0, "missing cannot be opened"},
    };
    for (const row& w : rows) {
        std::string path = d + "/" + w.name;
        char buf[100];
        std::size_t size = 7;
        std::string why, text;
        EXPECT_EQ(pc::read_file_bounded(path.c_str(), buf, sizeof buf, size, &why), w.want) << w.name;
        EXPECT_EQ(size, w.size) << w.name;
        EXPECT_NE(why.find(w.says), std::string::npos) << w.name << ": " << why;
        EXPECT_EQ(pc::read_file_bounded(path.c_str(), sizeof buf, text, nullptr), w.want) << w.name;
        EXPECT_EQ(text.size(), w.size) << w.name;
        // pc::fopen refuses the same files.
        std::FILE* f = pc::fopen(path.c_str(), "rb");
        EXPECT_EQ(f != nullptr, w.want != pc::read_status::failed && w.want != pc::read_status::cannot_open) << w.name;
        if (f) std::fclose(f);
    }
    std::string text, why;
    EXPECT_EQ(pc::read_stream_bounded((d + "/zero").c_str(), 100, text, &why), pc::read_status::too_long) << why;
    EXPECT_EQ(pc::read_stream_bounded((d + "/dir").c_str(), 100, text, &why), pc::read_status::failed);
    fs::remove_all(d);
}

} // namespace
