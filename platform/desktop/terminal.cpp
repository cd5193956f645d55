// The command interpreter: the user's own shell on a pseudo-terminal, shown
// on the machine's 80 x 25 text screen through a terminal emulator, with the
// keyboard going to it. Typing EXIT (in any case) on its own line, or the
// shell ending, returns to the program.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/keys.h"
#include "platform/shell.h"

namespace pc {

namespace {

struct terminal {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    int master = -1;
    bool dirty = true;
};

std::int64_t real_us() { return monotonic_ns() / 1000; }

constexpr int ansi_to_pc[8] = {BLACK, RED, GREEN, BROWN, BLUE, MAGENTA, CYAN, LIGHTGRAY};

int pc_colour(const VTermScreen* screen, VTermColor c, bool fg)
{
    if (fg && VTERM_COLOR_IS_DEFAULT_FG(&c)) return LIGHTGRAY;
    if (!fg && VTERM_COLOR_IS_DEFAULT_BG(&c)) return BLACK;
    if (VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx < 16) {
        int i = c.indexed.idx;
        return ansi_to_pc[i & 7] | (i & 8);
    }
    vterm_screen_convert_color_to_rgb(screen, &c);
    int r = c.rgb.red, g = c.rgb.green, b = c.rgb.blue;
    int bright = (r + g + b) / 3 > 170 ? 8 : 0;
    return ((b > 85) ? 1 : 0) | ((g > 85) ? 2 : 0) | ((r > 85) ? 4 : 0) | bright;
}

void copy_screen(terminal& t)
{
    machine& m = the_machine();
    for (int r = 0; r < text_rows; ++r)
        for (int c = 0; c < text_columns; ++c) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(t.screen, {r, c}, &cell);
            std::uint32_t ch = cell.chars[0] ? cell.chars[0] : ' ';
            int fg = pc_colour(t.screen, cell.fg, true);
            int bg = pc_colour(t.screen, cell.bg, false) & 7;
            if (cell.attrs.bold) fg |= 8;
            if (cell.attrs.reverse) std::swap(fg, bg), bg &= 7;
            m.text[r][c] = {ch, static_cast<std::uint32_t>(fg | (bg << 4))};
        }
    m.change.fetch_add(1);
    t.dirty = false;
}

int on_damage(VTermRect, void* user)
{
    static_cast<terminal*>(user)->dirty = true;
    return 1;
}

int on_cursor(VTermPos pos, VTermPos, int visible, void*)
{
    machine& m = the_machine();
    m.cursor_x.store(pos.col);
    m.cursor_y.store(pos.row);
    m.cursor_visible.store(visible ? 1 : 0);
    m.change.fetch_add(1);
    return 1;
}

int on_prop(VTermProp prop, VTermValue* val, void*)
{
    if (prop == VTERM_PROP_CURSORVISIBLE) the_machine().cursor_visible.store(val->boolean ? 1 : 0);
    return 1;
}

void on_output(const char* s, size_t len, void* user)
{
    auto* t = static_cast<terminal*>(user);
    while (len > 0) {
        ssize_t n = ::write(t->master, s, len);
        if (n <= 0) return;
        s += n;
        len -= static_cast<size_t>(n);
    }
}

// Shows what the text screen holds already (the program's message) in the
// terminal, so that the shell's prompt follows it.
void replay_text_screen(terminal& t)
{
    machine& m = the_machine();
    int cy = m.cursor_y.load(), cx = m.cursor_x.load();
    std::string out;
    for (int r = 0; r <= cy && r < text_rows; ++r) {
        std::string line;
        for (int c = 0; c < text_columns; ++c) {
            std::uint32_t ch = m.text[r][c].ch;
            line += ch < 0x80 && ch >= 0x20 ? static_cast<char>(ch) : ' ';
        }
        if (r == cy)
            line.resize(static_cast<std::size_t>(std::min(cx, text_columns)));
        else
            while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        if (r < cy) out += "\r\n";
    }
    // The interpreter starts on a line of its own, as DOS's does.
    if (cx > 0) out += "\r\n";
    vterm_input_write(t.vt, out.data(), out.size());
}

void send_text(terminal& t, const char* s) { on_output(s, std::strlen(s), &t); }

void send_key(terminal& t, int ch, int scan, std::string& line)
{
    if (ch != 0) {
        if (ch == 13) {
            std::string word = line;
            word.erase(0, word.find_first_not_of(' '));
            while (!word.empty() && word.back() == ' ') word.pop_back();
            std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
            line.clear();
            // EXIT in any case leaves, as it does in the DOS shell: the line
            // is replaced by the shell's own exit.
            if (word == "exit") {
                send_text(t, "\x15"
                             "exit\r");
                return;
            }
            vterm_keyboard_key(t.vt, VTERM_KEY_ENTER, VTERM_MOD_NONE);
            return;
        }
        if (ch == 8) {
            if (!line.empty()) line.pop_back();
            vterm_keyboard_key(t.vt, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE);
            return;
        }
        if (ch == 27) {
            line.clear();
            vterm_keyboard_key(t.vt, VTERM_KEY_ESCAPE, VTERM_MOD_NONE);
            return;
        }
        if (ch == 9) {
            vterm_keyboard_key(t.vt, VTERM_KEY_TAB, VTERM_MOD_NONE);
            return;
        }
        if (ch < 32) {
            line.clear();
            char c = static_cast<char>(ch);
            on_output(&c, 1, &t);
            return;
        }
        line += static_cast<char>(ch);
        vterm_keyboard_unichar(t.vt, static_cast<std::uint32_t>(ch), VTERM_MOD_NONE);
        return;
    }
    VTermKey k = VTERM_KEY_NONE;
    switch (scan) {
    case scan_up: k = VTERM_KEY_UP; break;
    case scan_down: k = VTERM_KEY_DOWN; break;
    case scan_left: k = VTERM_KEY_LEFT; break;
    case scan_right: k = VTERM_KEY_RIGHT; break;
    case scan_home: k = VTERM_KEY_HOME; break;
    case scan_end: k = VTERM_KEY_END; break;
    case scan_pgup: k = VTERM_KEY_PAGEUP; break;
    case scan_pgdn: k = VTERM_KEY_PAGEDOWN; break;
    case scan_ins: k = VTERM_KEY_INS; break;
    case scan_del: k = VTERM_KEY_DEL; break;
    default:
        if (scan >= scan_f1 && scan <= scan_f10) k = static_cast<VTermKey>(VTERM_KEY_FUNCTION(scan - scan_f1 + 1));
        break;
    }
    if (scan == scan_up || scan == scan_down) line.clear(); // history recall: the line is the shell's now
    if (k != VTERM_KEY_NONE) vterm_keyboard_key(t.vt, k, VTERM_MOD_NONE);
}

} // namespace

int run_command_interpreter()
{
    terminal t;
    winsize ws{};
    ws.ws_row = text_rows;
    ws.ws_col = text_columns;
    const char* shell = std::getenv("SHELL");
    if (!shell || !*shell || ::access(shell, X_OK) != 0) shell = "/bin/sh";
    pid_t pid = ::forkpty(&t.master, nullptr, nullptr, &ws);
    if (pid < 0) return -1;
    if (pid == 0) {
        detach_child_from_run();
        ::setenv("TERM", "xterm", 1);
        ::execl(shell, shell, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    t.vt = vterm_new(text_rows, text_columns);
    vterm_set_utf8(t.vt, 1);
    vterm_output_set_callback(t.vt, on_output, &t);
    t.screen = vterm_obtain_screen(t.vt);
    static VTermScreenCallbacks callbacks{};
    callbacks.damage = on_damage;
    callbacks.movecursor = on_cursor;
    callbacks.settermprop = on_prop;
    vterm_screen_set_callbacks(t.screen, &callbacks, &t);
    vterm_screen_reset(t.screen, 1);
    replay_text_screen(t);
    copy_screen(t);

    std::string line;
    int status = 0;
    bool running = true;
    while (running) {
        pollfd p{t.master, POLLIN, 0};
        std::int64_t before = real_us();
        int ready = ::poll(&p, 1, 2);
        // The shell lives in real time: a virtual clock keeps pace with it,
        // so that a script's wait lasts about as long as it says.
        if (virtual_time()) advance_virtual(real_us() - before);
        if (ready > 0) {
            char buf[4096];
            ssize_t n = ::read(t.master, buf, sizeof buf);
            if (n > 0) {
                vterm_input_write(t.vt, buf, static_cast<size_t>(n));
                note_wait();
            } else {
                running = false;
            }
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) running = false;
        while (running && kbhit()) {
            int c = getch();
            int scan = c == 0 ? getch() : 0;
            send_key(t, c, scan, line);
        }
        vterm_screen_flush_damage(t.screen);
        if (t.dirty) copy_screen(t);
    }
    // What the shell wrote last is still in the descriptor.
    ::fcntl(t.master, F_SETFL, ::fcntl(t.master, F_GETFL) | O_NONBLOCK);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(t.master, buf, sizeof buf)) > 0) vterm_input_write(t.vt, buf, static_cast<size_t>(n));
    vterm_screen_flush_damage(t.screen);
    copy_screen(t);
    ::close(t.master);
    if (::waitpid(pid, &status, 0) < 0 && errno != ECHILD) status = 0;
    vterm_free(t.vt);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

} // namespace pc
