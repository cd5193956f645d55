#include "tests/harness/harness.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/internal.h"
#include "platform/png.h"

namespace fs = std::filesystem;

namespace harness {

namespace {

// A new empty directory under TMPDIR, tellora-NAME-XXXXXX; empty when none
// can be made.
std::string new_temp_dir(const std::string& name)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tellora-" + name + "-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

std::string make_scratch(const options& o)
{
    std::string dir = new_temp_dir("test");
    if (dir.empty()) return {};
    if (o.copy_data) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(source_data_dir(), ec))
            if (e.is_regular_file() && e.path().filename() != "README.md")
                fs::copy_file(e.path(), fs::path(dir) / e.path().filename(), ec);
    }
    for (const std::string& r : o.remove) fs::remove(fs::path(dir) / r);
    for (const auto& [name, content] : o.files) write_file(dir + "/" + name, content);
    return dir;
}

void setup_machine(pc::machine& m, const options& o)
{
    pc::init_machine(m);
    m.virtual_clock = o.real_time ? 0 : 1;
    m.run_start_ns = pc::monotonic_ns();
    std::int64_t epoch = 0;
    pc::parse_calendar_time(o.time.c_str(), epoch);
    m.epoch_at_start = epoch;
    m.display_state.store(pc::display_none);
    m.mouse_hardware.store(o.mouse ? 1 : 0);
}

} // namespace

std::string bin_dir() { return TELLORA_TEST_BIN_DIR; }
std::string source_data_dir() { return TELLORA_TEST_DATA_DIR; }

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool write_file(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

run::run(const std::string& program, const std::vector<std::string>& args, const options& o)
{
    dir = make_scratch(o);
    journal_path = dir + ".journal";
    std::remove(journal_path.c_str());
    fd_ = pc::create_machine_fd();
    m_ = pc::map_machine(fd_);
    setup_machine(*m_, o);
    m_->harness.store(1);

    std::string bin = o.bin_dir.empty() ? bin_dir() : o.bin_dir;
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("TELLORA_MACHINE_FD", std::to_string(fd_).c_str(), 1);
        setenv("TELLORA_JOURNAL", journal_path.c_str(), 1);
        setenv("TELLORA_DISPLAY", "headless", 1);
        setenv("TELLORA_CLOCK", o.real_time ? "real" : "virtual", 1);
        setenv("TELLORA_BIN", bin.c_str(), 1);
        unsetenv("TELLORA_KEYS");
        unsetenv("TELLORA_DATA");
        if (o.farheap >= 0)
            setenv("TELLORA_FARHEAP", std::to_string(o.farheap).c_str(), 1);
        else
            unsetenv("TELLORA_FARHEAP");
        if (!o.mouse) setenv("TELLORA_MOUSE", "0", 1);
        for (const auto& [k, v] : o.env) setenv(k.c_str(), v.c_str(), 1);
        std::string path = bin + "/" + program;
        std::vector<std::string> argv_s;
        argv_s.push_back(program);
        for (const std::string& a : args) argv_s.push_back(a);
        std::vector<char*> argv;
        for (std::string& a : argv_s) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
}

run::~run()
{
    if (pid_ > 0 && !done_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    }
    if (m_) munmap(m_, sizeof(pc::machine));
    if (fd_ >= 0) close(fd_);
    if (!std::getenv("TELLORA_KEEP_SCRATCH")) {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::remove(journal_path, ec);
    }
}

void run::send(const std::string& command)
{
    std::uint32_t w = m_->harness_written.load();
    // The ring never fills: sync takes commands before more are sent.
    std::strncpy(m_->harness_lines[w % pc::harness_ring_size], command.c_str(), pc::harness_line_size - 1);
    m_->harness_lines[w % pc::harness_ring_size][pc::harness_line_size - 1] = 0;
    idle_mark_ = m_->harness_idle.load();
    m_->harness_written.store(w + 1);
    pc::futex_wake(m_->harness_written);
}

bool run::finished()
{
    if (done_) return true;
    if (waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
    return done_;
}

bool run::sync(int timeout_ms)
{
    std::int64_t until = pc::monotonic_ns() + static_cast<std::int64_t>(timeout_ms) * 1000000;
    for (;;) {
        if (finished()) return true;
        // Waiting after every command sent: the program bumped the idle
        // count at a poll that had taken them all (a bump that raced the
        // last send counts the commands before it).
        std::uint32_t idle = m_->harness_idle.load();
        std::uint32_t written = m_->harness_written.load();
        if (idle != idle_mark_ && m_->harness_idle_taken.load() == written && m_->harness_taken.load() == written) {
            idle_mark_ = idle;
            return true;
        }
        if (pc::monotonic_ns() > until) return false;
        pc::futex_wait(m_->harness_idle, idle, 5 * 1000 * 1000);
    }
}

bool run::step(const std::vector<std::string>& commands, int timeout_ms)
{
    for (const std::string& c : commands) send(c);
    return sync(timeout_ms);
}

std::optional<int> run::exit_code(int timeout_ms)
{
    std::int64_t until = pc::monotonic_ns() + static_cast<std::int64_t>(timeout_ms) * 1000000;
    while (!finished()) {
        if (pc::monotonic_ns() > until) return std::nullopt;
        usleep(2000);
    }
    if (WIFEXITED(status_)) return WEXITSTATUS(status_);
    return std::nullopt;
}

std::uint8_t run::pixel(int page, int x, int y) const { return m_->pages[page & 1][y][x]; }
int run::palette(int index) const { return m_->palette[index].load(); }
int run::visual_page() const { return static_cast<int>(m_->visual_page.load()); }
int run::video_mode() const { return static_cast<int>(m_->video_mode.load()); }
std::int64_t run::now_ms() const { return m_->clock_us.load() / 1000; }

std::string run::text_screen() const
{
    std::string out;
    for (int r = 0; r < pc::text_rows; ++r) {
        std::string line;
        for (int c = 0; c < pc::text_columns; ++c) {
            std::uint32_t ch = m_->text[r][c].ch;
            line += ch >= 32 && ch < 127 ? static_cast<char>(ch) : (ch == 0 ? ' ' : '?');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

std::vector<std::string> run::journal() const
{
    std::vector<std::string> lines;
    std::istringstream in(read_file(journal_path));
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

std::vector<std::string> run::events() const
{
    std::vector<std::string> out;
    for (const std::string& l : journal()) {
        std::size_t sp = l.find(' ');
        out.push_back(sp == std::string::npos ? l : l.substr(sp + 1));
    }
    return out;
}

bool run::save_png(int page, const std::string& path) const
{
    std::vector<pc::rgb> pal;
    for (int i = 0; i < 16; ++i) pal.push_back(pc::ega_colour(m_->palette[i].load()));
    return pc::write_png_indexed(path, &m_->pages[page & 1][0][0], pc::page_width, pc::page_height, pal);
}

pc::machine& local_machine(const options& o)
{
    static pc::machine* m = nullptr;
    if (!m) {
        int fd = pc::create_machine_fd();
        m = pc::map_machine(fd);
        pc::attach_machine(m);
    }
    setup_machine(*m, o);
    // One scratch directory at a time: the one before goes when the next
    // is made, and the last when the test process ends.
    static std::string current;
    static bool cleanup_set = false;
    if (!cleanup_set) {
        cleanup_set = true;
        std::atexit([] {
            if (current.empty() || std::getenv("TELLORA_KEEP_SCRATCH")) return;
            std::error_code ec;
            fs::remove_all(current, ec);
        });
    }
    std::string d = make_scratch(o);
    if (chdir(d.c_str()) != 0) std::abort();
    if (!current.empty() && !std::getenv("TELLORA_KEEP_SCRATCH")) {
        std::error_code ec;
        fs::remove_all(current, ec);
    }
    current = d;
    if (o.farheap >= 0)
        setenv("TELLORA_FARHEAP", std::to_string(o.farheap).c_str(), 1);
    else
        unsetenv("TELLORA_FARHEAP");
    return *m;
}

std::string scratch_dir(const std::string& name)
{
    static std::vector<std::string> made;
    static const pid_t maker = getpid();
    if (made.empty()) {
        std::atexit([] {
            // A forked child that ends through exit() leaves them to the parent.
            if (getpid() != maker || std::getenv("TELLORA_KEEP_SCRATCH")) return;
            std::error_code ec;
            for (const std::string& d : made) fs::remove_all(d, ec);
        });
    }
    std::string dir = new_temp_dir(name);
    if (dir.empty()) {
        std::string what = "a scratch directory for ";
        what += name;
        std::perror(what.c_str());
        std::abort();
    }
    made.push_back(dir);
    return dir;
}

int with_failing_syscalls(const std::vector<int>& syscalls, int error, const std::function<int()>& body)
{
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::vector<sock_filter> f;
        f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        for (int nr : syscalls) {
            f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(nr), 0, 1));
            f.push_back(
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(error) & SECCOMP_RET_DATA)));
        }
        f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        sock_fprog prog{static_cast<unsigned short>(f.size()), f.data()};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0)
            _exit(125);
        int r = body();
        std::fflush(nullptr);
        _exit(r);
    }
    int st = 0;
    if (waitpid(pid, &st, 0) != pid || !WIFEXITED(st)) return -1;
    return WEXITSTATUS(st);
}

} // namespace harness
