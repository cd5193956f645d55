// The input script of a headless run (TELLORA_KEYS), or the same commands
// sent by the test harness through the machine. Commands are taken when the
// program polls for input; the place reached belongs to the run, so one
// script drives every program that the run passes through.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/keys.h"

namespace pc {

namespace {

enum class op { key, press, text, click, rclick, mclick, hold, release, wait, shot, page1, text_screen, quit };

struct command {
    op what;
    keystroke k{};
    int x = 0, y = 0;
    long ms = 0;
    std::string arg;
};

std::string script_path;
std::vector<std::string> script_lines;
bool have_script = false;

// The longest script: 4 MiB (a script from a device that never ends, such
// as /dev/zero, is refused when it has gone past that).
constexpr std::size_t longest_script_bytes = 4u << 20;

// The longest `wait` a script may ask for: an hour.
constexpr long longest_wait_ms = 3600L * 1000;

bool parse_number(const std::string& s, long& v)
{
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0' && errno == 0;
}

// Parses one line; false when it does not parse. Blank lines and lines
// starting with '#' give `skip`.
bool parse_line(const std::string& raw, command& c, bool& skip)
{
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    skip = false;
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') {
        skip = true;
        return true;
    }
    line = line.substr(first);
    std::size_t sp = line.find(' ');
    std::string word = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    auto trimmed = [](std::string s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
        return s;
    };
    if (word == "key" || word == "press") {
        std::string name = rest == " " ? rest : trimmed(rest);
        if (name == " ") name = "Space";
        c.what = word == "key" ? op::key : op::press;
        return key_by_name(name, c.k);
    }
    if (word == "text") {
        c.what = op::text;
        c.arg = rest;
        return !rest.empty() && rest.size() < harness_line_size;
    }
    if (word == "click") {
        c.what = op::click;
        std::string r = trimmed(rest);
        std::size_t s2 = r.find(' ');
        long x, y;
        if (s2 == std::string::npos || !parse_number(r.substr(0, s2), x) || !parse_number(r.substr(s2 + 1), y))
            return false;
        c.x = static_cast<int>(x);
        c.y = static_cast<int>(y);
        return x >= 0 && x < page_width && y >= 0 && y < page_height;
    }
    if (word == "rclick" || word == "mclick" || word == "release" || word == "quit") {
        c.what = word == "rclick"    ? op::rclick
                 : word == "mclick"  ? op::mclick
                 : word == "release" ? op::release
                                     : op::quit;
        return trimmed(rest).empty();
    }
    if (word == "hold") {
        c.what = op::hold;
        std::string b = trimmed(rest);
        c.x = b == "left" ? 1 : b == "right" ? 2 : b == "middle" ? 4 : 0;
        return c.x != 0;
    }
    if (word == "wait") {
        c.what = op::wait;
        return parse_number(trimmed(rest), c.ms) && c.ms >= 0 && c.ms <= longest_wait_ms;
    }
    if (word == "shot" || word == "page1" || word == "text-screen") {
        c.what = word == "shot" ? op::shot : word == "page1" ? op::page1 : op::text_screen;
        c.arg = trimmed(rest);
        return !c.arg.empty();
    }
    return false;
}

[[noreturn]] void script_error(const std::string& where, const std::string& line)
{
    std::fprintf(stderr, "tellora: %s: cannot read the script line \"%s\"\n", where.c_str(), line.c_str());
    if (line.rfind("wait", 0) == 0)
        std::fprintf(stderr, "tellora: a wait takes a whole number of milliseconds from 0 to %ld\n", longest_wait_ms);
    end_program(2);
}

[[noreturn]] void script_unusable(const char* path, const std::string& why)
{
    std::fprintf(stderr, "tellora: cannot use the input script %s (TELLORA_KEYS): %s\n", path, why.c_str());
    end_program(2);
}

// The script as the first program of the run read it, kept in a memory file
// that every later program inherits: a script from a pipe can be read once
// only, and a file changed meanwhile must not change the run.
constexpr const char* script_fd_variable = "TELLORA_SCRIPT_FD";

std::string read_script_once(const char* path)
{
    if (const char* fd_text = std::getenv(script_fd_variable)) {
        int fd = std::atoi(fd_text);
        std::string text;
        char buf[65536];
        ssize_t n;
        off_t at = 0;
        while ((n = ::pread(fd, buf, sizeof buf, at)) > 0) {
            text.append(buf, static_cast<std::size_t>(n));
            at += n;
        }
        if (n < 0) script_unusable(path, std::string("the run's copy cannot be read: ") + std::strerror(errno));
        return text;
    }
    std::string text, why;
    read_status read = read_stream_bounded(path, longest_script_bytes, text, &why);
    std::string reason = why.substr(std::min(why.size(), std::strlen(path) + 1)); // after the name
    switch (read) {
    case read_status::ok: break;
    case read_status::cannot_open:
        std::fprintf(stderr, "tellora: cannot open the input script %s: %s\n", path,
                     reason.substr(reason.find(": ") + 2).c_str());
        end_program(2);
    case read_status::too_long:
        script_unusable(path, "it is longer than " + std::to_string(longest_script_bytes) + " bytes");
    case read_status::failed: script_unusable(path, "it " + reason);
    }
    if (!backend::hand_on_script(text)) script_unusable(path, "no memory for the run's copy");
    return text;
}

enum class next { line, end };

// The next command line, left in place until take_line. The harness's
// channel blocks until the harness sends one (also in a cue, so that a run
// driven by the harness goes the same way every time).
next peek_line(std::string& line, std::string& where)
{
    machine& m = the_machine();
    if (m.harness.load()) {
        for (;;) {
            std::uint32_t written = m.harness_written.load();
            std::uint32_t taken = m.harness_taken.load();
            if (taken != written) {
                line = m.harness_lines[taken % harness_ring_size];
                where = "harness command " + std::to_string(taken + 1);
                return next::line;
            }
            if (m.quit.load()) return next::end;
            m.harness_idle_taken.store(taken);
            m.harness_idle.fetch_add(1);
            futex_wake(m.harness_idle);
            futex_wait(m.harness_written, written, 50 * 1000 * 1000);
        }
    }
    if (!have_script || m.script_line >= script_lines.size()) return next::end;
    line = script_lines[m.script_line];
    where = script_path + ":" + std::to_string(m.script_line + 1);
    return next::line;
}

void take_line()
{
    machine& m = the_machine();
    if (m.harness.load())
        m.harness_taken.fetch_add(1);
    else
        ++m.script_line;
}

// Commands that give the program input: while a cue throws its keys away,
// they wait for the program to read input again.
bool gives_input(op what)
{
    return what != op::wait && what != op::shot && what != op::page1 && what != op::text_screen && what != op::press;
}

// What follows the command's word: a key's name.
std::string line_argument(const std::string& line)
{
    std::size_t first = line.find_first_not_of(" \t");
    std::size_t sp = line.find(' ', first);
    std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    if (rest == " ") return "Space";
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

} // namespace

void load_script()
{
    const char* path = std::getenv("TELLORA_KEYS");
    if (!path || !*path) return;
    script_path = path;
    std::string text = read_script_once(path);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        script_lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    have_script = true;
    // Every line is checked before the program starts, so that a bad script
    // fails at once and names its line.
    for (std::size_t i = 0; i < script_lines.size(); ++i) {
        command c;
        bool skip;
        if (!parse_line(script_lines[i], c, skip))
            script_error(script_path + ":" + std::to_string(i + 1), script_lines[i]);
    }
}

bool script_active() { return have_script || (machine_attached() && the_machine().harness.load()); }

bool script_input_pending()
{
    machine& m = the_machine();
    keystroke k;
    return peek_key(m, k) || m.mouse_click_pending.load() != 0;
}

void script_service(bool holding_input)
{
    if (!script_active()) return;
    machine& m = the_machine();
    for (;;) {
        if (m.script_waiting) {
            if (now_us() < m.script_wait_until_us) return;
            m.script_waiting = 0;
        }
        if (m.script_text_pos < m.script_text_len) {
            if (holding_input || script_input_pending()) return;
            char ch = m.script_text[m.script_text_pos++];
            script_key(m, {us_scan_code(ch), static_cast<std::uint8_t>(ch)}, std::string(1, ch));
            return;
        }
        if (script_input_pending()) return;
        std::string line, where;
        next got = peek_line(line, where);
        // The end of the script, like `quit`, waits for the program to read
        // input again.
        if (got == next::end) {
            if (holding_input) return;
            end_program(0);
        }
        command c;
        bool skip;
        if (!parse_line(line, c, skip)) script_error(where, line);
        if (!skip && holding_input && gives_input(c.what)) return;
        take_line();
        if (skip) continue;
        bool mouse_op = c.what == op::click || c.what == op::rclick || c.what == op::mclick || c.what == op::hold;
        // Without a mouse driver a click is a click into the void.
        if (mouse_op && (!m.mouse_hardware.load() || !m.driver_reset.load())) continue;
        switch (c.what) {
        case op::key:
        case op::press: script_key(m, c.k, line_argument(line)); return;
        case op::text:
            std::memcpy(m.script_text, c.arg.data(), c.arg.size());
            m.script_text_len = static_cast<std::uint32_t>(c.arg.size());
            m.script_text_pos = 0;
            continue;
        case op::click: script_click(m, c.x, c.y, 1); return;
        case op::rclick: script_click(m, m.mouse_x.load(), m.mouse_y.load(), 2); return;
        case op::mclick: script_click(m, m.mouse_x.load(), m.mouse_y.load(), 4); return;
        case op::hold:
            m.mouse_click_pending.store(0);
            m.mouse_buttons.store(static_cast<std::uint32_t>(c.x));
            return;
        case op::release:
            m.mouse_click_pending.store(0);
            m.mouse_buttons.store(0);
            return;
        case op::wait:
            m.script_wait_until_us = now_us() + c.ms * 1000;
            m.script_waiting = 1;
            return;
        case op::shot:
        case op::page1:
        case op::text_screen: {
            // A shot that cannot be written ends the run with an error, as
            // every failed write does: a script's check must not pass on a
            // picture or a text that is not there.
            std::string why;
            std::string path = in_start_dir(c.arg);
            bool ok = c.what == op::text_screen ? write_text_screen(path, &why)
                                                : write_shot(path, c.what == op::shot ? 0 : 1, &why);
            if (ok) continue;
            std::fprintf(stderr, "tellora: cannot write the %s %s: %s\n",
                         c.what == op::text_screen ? "text screen" : "screenshot", c.arg.c_str(), why.c_str());
            end_program(2);
        }
        case op::quit: end_program(0);
        }
    }
}

std::string in_start_dir(const std::string& name)
{
    const char* dir = std::getenv(start_dir_variable);
    if (name.empty() || name[0] == '/' || !dir || !*dir) return name;
    return std::string(dir) + "/" + name;
}

bool script_line_parses(const std::string& line)
{
    command c;
    bool skip = false;
    return parse_line(line, c, skip);
}

} // namespace pc
