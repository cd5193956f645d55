// The input script of a headless run (TELLORA_KEYS), or the same commands
// sent by the test harness through the machine. Commands are taken when the
// program polls for input; the place reached belongs to the run, so one
// script drives every program that the run passes through.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/keys.h"

namespace pc {

namespace {

enum class op { key, text, click, rclick, mclick, hold, release, wait, shot, page1, text_screen, quit };

struct command {
    op what;
    keystroke k {};
    int x = 0, y = 0;
    long ms = 0;
    std::string arg;
};

std::string script_path;
std::vector<std::string> script_lines;
bool have_script = false;

bool parse_number(const std::string& s, long& v)
{
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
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
    if (word == "key") {
        std::string name = rest == " " ? rest : trimmed(rest);
        if (name == " ") name = "Space";
        c.what = op::key;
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
        c.what = word == "rclick" ? op::rclick : word == "mclick" ? op::mclick : word == "release" ? op::release : op::quit;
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
        return parse_number(trimmed(rest), c.ms) && c.ms >= 0;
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
    end_program(2);
}

long futex(std::atomic<std::uint32_t>* addr, int opn, std::uint32_t val, const timespec* timeout)
{
    return syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(addr), opn, val, timeout, nullptr, 0);
}

// The next command line, or false at the end of the script. The harness's
// channel blocks until the harness sends one.
bool next_line(std::string& line, std::string& where)
{
    machine& m = the_machine();
    if (m.harness.load()) {
        for (;;) {
            std::uint32_t written = m.harness_written.load();
            std::uint32_t taken = m.harness_taken.load();
            if (taken != written) {
                line = m.harness_lines[taken % harness_ring_size];
                m.harness_taken.store(taken + 1);
                where = "harness command " + std::to_string(taken + 1);
                return true;
            }
            if (m.quit.load()) return false;
            m.harness_idle.fetch_add(1);
            futex(&m.harness_idle, FUTEX_WAKE, 64, nullptr);
            timespec t {0, 50 * 1000 * 1000};
            futex(&m.harness_written, FUTEX_WAIT, written, &t);
        }
    }
    if (!have_script || m.script_line >= script_lines.size()) return false;
    line = script_lines[m.script_line];
    where = script_path + ":" + std::to_string(m.script_line + 1);
    ++m.script_line;
    return true;
}

void press(machine& m, int buttons)
{
    m.mouse_buttons.store(static_cast<std::uint32_t>(buttons));
    m.mouse_click_pending.store(1);
}

} // namespace

void load_script()
{
    const char* path = std::getenv("TELLORA_KEYS");
    if (!path || !*path) return;
    script_path = path;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "tellora: cannot open the input script %s\n", path);
        end_program(2);
    }
    std::string line;
    while (std::getline(in, line)) script_lines.push_back(line);
    have_script = true;
    // Every line is checked before the program starts, so that a bad script
    // fails at once and names its line.
    for (std::size_t i = 0; i < script_lines.size(); ++i) {
        command c;
        bool skip;
        if (!parse_line(script_lines[i], c, skip)) script_error(script_path + ":" + std::to_string(i + 1), script_lines[i]);
    }
}

bool script_active()
{
    return have_script || (machine_attached() && the_machine().harness.load());
}

bool script_input_pending()
{
    machine& m = the_machine();
    keystroke k;
    return peek_key(m, k) || m.mouse_click_pending.load() != 0;
}

void script_service()
{
    if (!script_active()) return;
    machine& m = the_machine();
    for (;;) {
        if (m.script_waiting) {
            if (now_us() < m.script_wait_until_us) return;
            m.script_waiting = 0;
        }
        if (m.script_text_pos < m.script_text_len) {
            if (script_input_pending()) return;
            char ch = m.script_text[m.script_text_pos++];
            store_key(m, us_scan_code(ch), static_cast<std::uint8_t>(ch));
            return;
        }
        if (script_input_pending()) return;
        std::string line, where;
        if (!next_line(line, where)) {
            end_program(0);
        }
        command c;
        bool skip;
        if (!parse_line(line, c, skip)) script_error(where, line);
        if (skip) continue;
        bool mouse_op = c.what == op::click || c.what == op::rclick || c.what == op::mclick || c.what == op::hold;
        // Without a mouse driver a click is a click into the void.
        if (mouse_op && (!m.mouse_hardware.load() || !m.driver_reset.load())) continue;
        switch (c.what) {
        case op::key:
            store_key(m, c.k.scan, c.k.ch);
            return;
        case op::text:
            std::memcpy(m.script_text, c.arg.data(), c.arg.size());
            m.script_text_len = static_cast<std::uint32_t>(c.arg.size());
            m.script_text_pos = 0;
            continue;
        case op::click:
            m.mouse_x.store(c.x);
            m.mouse_y.store(c.y);
            press(m, 1);
            return;
        case op::rclick:
            press(m, 2);
            return;
        case op::mclick:
            press(m, 4);
            return;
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
            if (!write_shot(c.arg, c.what == op::shot ? 0 : 1))
                std::fprintf(stderr, "tellora: cannot write the screenshot %s\n", c.arg.c_str());
            continue;
        case op::text_screen:
            if (!write_text_screen(c.arg))
                std::fprintf(stderr, "tellora: cannot write the text screen to %s\n", c.arg.c_str());
            continue;
        case op::quit:
            end_program(0);
        }
    }
}

bool script_line_parses(const std::string& line)
{
    command c;
    bool skip = false;
    return parse_line(line, c, skip);
}

} // namespace pc
