// tellora-display MACHINE_FD RUN_FD
//
// The monitor, keyboard, mouse and loudspeaker of a run: one window for the
// whole run, across every exec of its programs. It ends when the last
// program of the run has ended (RUN_FD, the read end of a pipe whose write
// end every program holds, hangs up) or when the window is closed (then the
// machine's quit flag tells the running program to end).
#include <SDL.h>
#include <dirent.h>
#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/audio_device.h"
#include "display/input.h"
#include "display/present.h"
#include "display/settings.h"
#include "display/shared/frame.h"
#include "platform/host.h"

// In a sanitizer build, the leak check at exit would only report what the
// host's graphics and session libraries keep for the life of the process.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

using display::screen;

// The text cursor changes every 266 ms, blinking characters every 533 ms.
constexpr Uint64 cursor_blink_ms = 266;
constexpr Uint64 text_blink_ms = 533;
// A click is held down for at least this long, so that a program polling
// the buttons sees even the shortest click (as it would a real mouse's).
constexpr Uint64 min_click_ms = 50;

// What the window shows now; a new frame is drawn when any of it changes.
struct shown {
    std::uint32_t change;
    std::uint32_t mode;
    std::uint32_t page;
    std::uint8_t palette[16];
    bool mouse_cursor;
    std::int32_t mouse_x, mouse_y;
    bool cursor_on, blink_on;
    std::int32_t cursor_x, cursor_y;
    std::uint32_t cursor_visible;
    pc::text_cell text[pc::text_rows][pc::text_columns];
};

void take_shown(const pc::machine& m, Uint64 ticks, shown& s)
{
    s.change = m.change.load();
    s.mode = m.video_mode.load();
    s.page = m.visual_page.load();
    for (int i = 0; i < 16; ++i) s.palette[i] = m.palette[i].load();
    s.mouse_cursor = display::mouse_cursor_shown(m);
    s.mouse_x = s.mouse_cursor ? m.mouse_x.load() : 0;
    s.mouse_y = s.mouse_cursor ? m.mouse_y.load() : 0;
    const bool text = display::shows_text(m);
    s.cursor_on = text && (ticks / cursor_blink_ms) % 2 == 0;
    s.blink_on = text && (ticks / text_blink_ms) % 2 == 0;
    s.cursor_x = text ? m.cursor_x.load() : 0;
    s.cursor_y = text ? m.cursor_y.load() : 0;
    s.cursor_visible = text ? m.cursor_visible.load() : 0;
    if (text)
        std::memcpy(s.text, m.text, sizeof s.text);
    else
        std::memset(s.text, 0, sizeof s.text);
}

bool same_shown(const shown& a, const shown& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Keeps only the machine, the run pipe and the standard streams: any other
// descriptor inherited from the program (the run pipe's write end above
// all) must not be held open by the display.
void close_other_descriptors(int keep1, int keep2)
{
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return;
    std::vector<int> fds;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        int fd = std::atoi(e->d_name);
        if (fd > 2 && fd != keep1 && fd != keep2 && fd != dirfd(dir)) fds.push_back(fd);
    }
    closedir(dir);
    for (int fd : fds) close(fd);
}

// True once every program of the run has ended.
bool run_ended(int run_fd)
{
    if (run_fd < 0) return false;
    pollfd p{run_fd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
    char buf[64];
    return read(run_fd, buf, sizeof buf) == 0;
}

// SDL falls back to drivers that show nothing (offscreen, dummy) when no
// display answers; those count as no display unless asked for by name.
bool shows_something()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && std::strstr(wanted, driver) != nullptr;
}

bool is_modifier(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_MODE: return true;
    default: return false;
    }
}

struct run_state {
    pc::machine* m;
    screen scr;
    bool holding; // the last program ended with a message to read
    bool stop;
    bool redraw;
    bool pointer_in_window;
    int pointer_wx, pointer_wy;
    bool host_pointer_hidden;
    Uint64 pressed_at[8]; // when each SDL button went down
    Uint64 release_at[8]; // a release held back until then (0: none)
};

void button_event(run_state& r, int button, bool down)
{
    if (button < 0 || button >= 8) return;
    const Uint64 now = SDL_GetTicks64();
    if (down) {
        r.pressed_at[button] = now;
        r.release_at[button] = 0;
        display::input_button(*r.m, button, true);
    } else if (now < r.pressed_at[button] + min_click_ms) {
        r.release_at[button] = r.pressed_at[button] + min_click_ms;
    } else {
        display::input_button(*r.m, button, false);
    }
}

void release_held_buttons(run_state& r)
{
    const Uint64 now = SDL_GetTicks64();
    for (int b = 0; b < 8; ++b)
        if (r.release_at[b] != 0 && now >= r.release_at[b]) {
            r.release_at[b] = 0;
            display::input_button(*r.m, b, false);
        }
}

void pointer_moved(run_state& r, int wx, int wy)
{
    r.pointer_wx = wx;
    r.pointer_wy = wy;
    r.pointer_in_window = true;
    double ox = 0;
    double oy = 0;
    display::screen_window_to_output(r.scr, wx, wy, ox, oy);
    display::input_pointer(*r.m, r.scr.view, ox, oy);
}

// Hides the host's pointer over the picture while the driver's cursor is
// drawn there.
void update_host_pointer(run_state& r)
{
    bool hide = false;
    if (r.pointer_in_window && display::mouse_cursor_shown(*r.m)) {
        double ox = 0;
        double oy = 0;
        display::screen_window_to_output(r.scr, r.pointer_wx, r.pointer_wy, ox, oy);
        hide = display::inside_picture(r.scr.view, ox, oy);
    }
    if (hide != r.host_pointer_hidden) {
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
        r.host_pointer_hidden = hide;
    }
}

void handle_event(run_state& r, const SDL_Event& e)
{
    pc::machine& m = *r.m;
    switch (e.type) {
    case SDL_QUIT:
        m.quit.store(1);
        r.stop = true;
        break;
    case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        if (r.holding) {
            if (!is_modifier(k.sym)) r.stop = true;
            break;
        }
        bool alt_enter = (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT) != 0;
        if (k.sym == SDLK_F11 || alt_enter) {
            if (e.key.repeat == 0) display::screen_toggle_fullscreen(r.scr);
            break;
        }
        display::input_key(m, e.key);
        break;
    }
    case SDL_TEXTINPUT:
        if (!r.holding) display::input_text(m, e.text.text);
        break;
    case SDL_MOUSEMOTION: pointer_moved(r, e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        pointer_moved(r, e.button.x, e.button.y);
        button_event(r, e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            m.quit.store(1);
            r.stop = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            display::screen_layout(r.scr, r.scr.src_w, r.scr.src_h);
            r.redraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED: r.redraw = true; break;
        case SDL_WINDOWEVENT_ENTER: r.pointer_in_window = true; break;
        case SDL_WINDOWEVENT_LEAVE: r.pointer_in_window = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button released outside the window would stay down.
            m.mouse_buttons.store(0);
            for (Uint64& t : r.release_at) t = 0;
            break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: r.redraw = true; break;
    default: break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tellora-display MACHINE_FD [RUN_FD]\n");
        return 2;
    }
    const int machine_fd = std::atoi(argv[1]);
    const int run_fd = argc > 2 ? std::atoi(argv[2]) : -1;
    pc::machine* m = pc::map_machine(machine_fd);
    if (m == nullptr) return 2;
    close_other_descriptors(machine_fd, run_fd);
    std::string setting_error;
    const display::settings cfg = display::read_settings(&setting_error);
    if (!setting_error.empty()) {
        std::fprintf(stderr, "tellora-display: %s\n", setting_error.c_str());
        m->display_state.store(pc::display_failed);
        return 2;
    }

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tellora");

    run_state r{};
    r.m = m;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !shows_something() || !display::screen_open(r.scr, cfg)) {
        m->display_state.store(pc::display_failed);
        SDL_Quit();
        return 2;
    }
    display::audio_device audio{};
    display::audio_open(audio, *m, cfg.volume);
    SDL_StartTextInput();

    m->display_pid.store(static_cast<std::int32_t>(getpid()));
    m->mouse_hardware.store(1);

    static shown last;
    static shown now;
    std::memset(&last, 0, sizeof last);
    std::memset(&now, 0, sizeof now);
    take_shown(*m, SDL_GetTicks64(), last);
    display::screen_draw(r.scr, *m, last.mouse_cursor, last.cursor_on, last.blink_on);
    m->display_state.store(pc::display_ready);

    const double frame_ms = 1000.0 / display::screen_refresh_hz(r.scr);
    double next_frame = static_cast<double>(SDL_GetTicks64()) + frame_ms;
    bool ended = false;
    while (!r.stop) {
        const auto ticks = static_cast<double>(SDL_GetTicks64());
        int wait = next_frame > ticks ? static_cast<int>(std::ceil(next_frame - ticks)) : 0;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait) != 0) {
            handle_event(r, e);
            while (!r.stop && SDL_PollEvent(&e) != 0) handle_event(r, e);
            // The program may be asleep waiting for input: wake it.
            m->input_seq.fetch_add(1);
            pc::futex_wake(m->input_seq);
        }
        if (r.stop) break;
        release_held_buttons(r);
        if (!ended && run_ended(run_fd)) {
            ended = true;
            if (m->hold_text.load() == 0) break;
            r.holding = true;
        }
        const Uint64 now_ticks = SDL_GetTicks64();
        if (static_cast<double>(now_ticks) < next_frame) continue;
        next_frame += frame_ms;
        if (next_frame < static_cast<double>(now_ticks)) next_frame = static_cast<double>(now_ticks) + frame_ms;
        take_shown(*m, now_ticks, now);
        update_host_pointer(r);
        if (r.redraw || !same_shown(now, last)) {
            display::screen_draw(r.scr, *m, now.mouse_cursor, now.cursor_on, now.blink_on);
            last = now;
            r.redraw = false;
        }
    }

    m->mouse_buttons.store(0);
    m->input_seq.fetch_add(1);
    pc::futex_wake(m->input_seq);
    display::audio_close(audio);
    display::screen_close(r.scr);
    SDL_Quit();
    return 0;
}
