// The test harness: runs a program of the suite on a fresh machine, in a
// scratch copy of the data and in virtual time, feeds it input in the
// script language, and reads back its pages, palette, text screen, journal
// and exit code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace harness {

struct options {
    std::string time = "2026-12-22T01:30:00"; // where the virtual clock starts
    bool mouse = true;                        // a mouse is present
    long farheap = -1;                        // TELLORA_FARHEAP, or ample
    std::map<std::string, std::string> files; // data files to add or replace
    std::vector<std::string> remove;          // data files to delete first
    bool copy_data = true;                    // start from a copy of data/
    std::string bin_dir;                      // where programs are looked up
    std::map<std::string, std::string> env;   // further environment
    bool real_time = false;                   // the host's clock instead of the virtual one
};

// Directory of the built programs.
std::string bin_dir();
// The repository's data directory.
std::string source_data_dir();

class run {
public:
    run(const std::string& program, const std::vector<std::string>& args, const options& o = {});
    ~run();
    run(const run&) = delete;
    run& operator=(const run&) = delete;

    // Script commands, taken by the program when it polls.
    void send(const std::string& command);
    void key(const std::string& name) { send("key " + name); }
    void text(const std::string& s) { send("text " + s); }
    void click(int x, int y) { send("click " + std::to_string(x) + " " + std::to_string(y)); }
    void wait(long ms) { send("wait " + std::to_string(ms)); }

    // Lets the program run until it waits for a command it does not have, or
    // ends. False when that takes more than timeout_ms of real time.
    bool sync(int timeout_ms = 30000);
    // Sends the commands, then syncs.
    bool step(const std::vector<std::string>& commands, int timeout_ms = 30000);

    bool finished();
    // The exit code once finished (waits for it, up to timeout_ms); nullopt
    // when it did not end or was killed by a signal.
    std::optional<int> exit_code(int timeout_ms = 30000);

    std::uint8_t pixel(int page, int x, int y) const;
    int palette(int index) const;
    int visual_page() const;
    int video_mode() const;
    std::string text_screen() const; // 25 lines
    std::vector<std::string> journal() const;
    // Journal lines without their time stamps.
    std::vector<std::string> events() const;
    std::int64_t now_ms() const;
    bool save_png(int page, const std::string& path) const;
    pc::machine& machine() const { return *m_; }

    std::string dir; // the scratch data directory
    std::string journal_path;

private:
    pc::machine* m_ = nullptr;
    int fd_ = -1;
    int pid_ = -1;
    bool done_ = false;
    int status_ = 0;
    std::uint32_t idle_mark_ = 0;
};

// Creates a machine in this process and attaches to it (headless, virtual
// time), for tests that call the platform and the toolkit directly. The
// current directory becomes a scratch copy of the data.
pc::machine& local_machine(const options& o = {});

// Runs `body` in a child process in which the given system calls fail with
// `error` (a seccomp filter), as a full disk, a read-only directory or an
// exhausted process table would make them; returns the child's exit code
// (body's result), or -1 when it did not end normally.
int with_failing_syscalls(const std::vector<int>& syscalls, int error, const std::function<int()>& body);

// A new empty directory under TMPDIR (tellora-NAME-XXXXXX), removed with
// all it holds when the test process that made it ends; TELLORA_KEEP_SCRATCH
// keeps it to be looked at.
std::string scratch_dir(const std::string& name);

// Reads a whole file; empty when missing.
std::string read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& content);

} // namespace harness
