// The web edition's module: the five programs of the suite in one
// WebAssembly module. The page starts each program of a run in a fresh
// instance of the module (TELLORA_WEB_PROGRAM names it) and shows the
// machine through the calls below, as the display process does on the
// desktop.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/shared/audio_bridge.h"
#include "display/shared/frame.h"
#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/web/bridge.h"

// Each program's own main, under another name (web/CMakeLists.txt).
int tellora_web_main_tellora(int argc, char** argv);
int tellora_web_main_landex(int argc, char** argv);
int tellora_web_main_history(int argc, char** argv);
int tellora_web_main_examrun(int argc, char** argv);
int tellora_web_main_lessonedit(int argc, char** argv);

namespace {

struct program {
    const char* name;
    int (*main)(int, char**);
};
constexpr program programs[] = {
    {"tellora", tellora_web_main_tellora},       {"landex", tellora_web_main_landex},
    {"history", tellora_web_main_history},       {"examrun", tellora_web_main_examrun},
    {"lessonedit", tellora_web_main_lessonedit},
};

// The picture the page was last given: its colour indices, the palette and
// mode they were shown with, and its bytes as the canvas takes them. A new
// picture is compared with it row by row, and only the rows that differ are
// made again and drawn (an animation moves a small part of the screen).
constexpr int frame_pixels = pc::page_width * pc::page_height;
std::vector<std::uint8_t> indices(frame_pixels);
std::vector<std::uint8_t> shown_indices(frame_pixels);
std::vector<std::uint32_t> shown(frame_pixels);
std::uint8_t shown_palette[16] = {};
bool shown_text = false;
bool have_shown = false;
int changed_top = 0;
int changed_bottom = 0;

// The loudspeaker: the window's bridge from the machine's rings to its
// synth, with the window's latency behind the machine's present time.
constexpr std::int64_t audio_latency_us = 6000;
display::audio_bridge bridge{};
bool bridge_ready = false;
std::vector<float> audio_out;

void input_arrived(pc::machine& m)
{
    m.input_seq.fetch_add(1);
    tellora_wake();
}

} // namespace

int main(int argc, char** argv)
{
    const char* name = std::getenv("TELLORA_WEB_PROGRAM");
    for (const program& p : programs)
        if (name && std::strcmp(name, p.name) == 0) return p.main(argc, argv);
    std::fprintf(stderr, "tellora: there is no program \"%s\" in this module\n", name ? name : "");
    return 127;
}

extern "C" {

// A keystroke from the page's keyboard (scan code and character).
EMSCRIPTEN_KEEPALIVE void web_key(int scan, int ch)
{
    if (!pc::machine_attached()) return;
    pc::machine& m = pc::the_machine();
    pc::store_key(m, static_cast<std::uint8_t>(scan), static_cast<std::uint8_t>(ch));
    input_arrived(m);
}

// A character of the US keyboard, with the scan code of its key.
EMSCRIPTEN_KEEPALIVE void web_char(int ch) { web_key(pc::us_scan_code(static_cast<char>(ch)), ch); }

// Ctrl with a letter: the control character, with the letter's scan code.
EMSCRIPTEN_KEEPALIVE void web_ctrl(int ch) { web_key(pc::us_scan_code(static_cast<char>(ch)), ch & 0x1F); }

// The next n samples of the loudspeaker at `rate` (the speaker's tones and
// the speech, through the window's synth: the same square wave, filter and
// loudness), as floats; the page's audio callback plays them.
EMSCRIPTEN_KEEPALIVE const float* web_audio_fill(int rate, int n)
{
    if (!pc::machine_attached() || n <= 0) return nullptr;
    pc::machine& m = pc::the_machine();
    if (!bridge_ready) {
        speaker::config cfg;
        cfg.sample_rate = rate;
        display::bridge_init(bridge, m, cfg, audio_latency_us);
        bridge_ready = true;
    }
    audio_out.resize(static_cast<std::size_t>(n));
    display::bridge_fill(bridge, pc::machine_time_us(m), audio_out.data(), n);
    return audio_out.data();
}

// The pointer over screen pixel (x, y).
EMSCRIPTEN_KEEPALIVE void web_pointer(int x, int y)
{
    if (!pc::machine_attached()) return;
    pc::machine& m = pc::the_machine();
    m.mouse_x.store(x < 0 ? 0 : x >= pc::page_width ? pc::page_width - 1 : x);
    m.mouse_y.store(y < 0 ? 0 : y >= pc::page_height ? pc::page_height - 1 : y);
    m.change.fetch_add(1);
    input_arrived(m);
}

// A button (1 left, 2 right, 4 middle) went down or up. A press is seen by
// the program at least once however soon the button comes up again: the up
// leaves the button to be released by the driver's next read, as a click
// of the script is.
EMSCRIPTEN_KEEPALIVE void web_button(int bit, int down)
{
    if (!pc::machine_attached()) return;
    pc::machine& m = pc::the_machine();
    if (down) {
        m.mouse_buttons.fetch_or(static_cast<std::uint32_t>(bit));
        m.mouse_click_pending.store(0);
    } else {
        m.mouse_click_pending.store(1);
    }
    input_arrived(m);
}

// The window was closed: the program ends at its next poll.
EMSCRIPTEN_KEEPALIVE void web_quit()
{
    if (!pc::machine_attached()) return;
    pc::the_machine().quit.store(1);
    input_arrived(pc::the_machine());
}

// A number that changes whenever the picture may have: the page draws a
// frame only then.
EMSCRIPTEN_KEEPALIVE std::uint32_t web_frame_stamp()
{
    if (!pc::machine_attached()) return 0;
    const pc::machine& m = pc::the_machine();
    std::uint32_t s = m.change.load() * 31u + m.video_mode.load() * 7u + m.visual_page.load();
    for (const auto& p : m.palette) s = s * 131u + p.load();
    s = s * 131u + static_cast<std::uint32_t>(m.mouse_x.load()) * 1031u + static_cast<std::uint32_t>(m.mouse_y.load());
    s = s * 131u + static_cast<std::uint32_t>(m.cursor_counter.load()) + m.cursor_x.load() * 17u + m.cursor_y.load();
    return s;
}

// The picture to show, 640 x 350 pixels as RGBA bytes; only the rows from
// web_frame_top() to web_frame_bottom() (not included) changed since the
// last call, all of them when `whole` is set or the palette or mode changed.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_frame(int cursor_on, int whole)
{
    if (!pc::machine_attached()) return nullptr;
    const pc::machine& m = pc::the_machine();
    const bool text = display::shows_text(m);
    if (text)
        pc::render_text_screen(m, cursor_on != 0, true, indices.data());
    else
        display::compose_page(m, display::mouse_cursor_shown(m), indices.data());
    std::uint8_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = m.palette[i].load(std::memory_order_relaxed);
    constexpr int w = pc::page_width;
    int top = 0;
    int bottom = pc::page_height;
    if (have_shown && whole == 0 && text == shown_text && std::memcmp(palette, shown_palette, sizeof palette) == 0) {
        const std::uint8_t* now = indices.data();
        const std::uint8_t* was = shown_indices.data();
        while (top < bottom && std::memcmp(now + top * w, was + top * w, w) == 0) ++top;
        while (bottom > top && std::memcmp(now + (bottom - 1) * w, was + (bottom - 1) * w, w) == 0) --bottom;
    }
    changed_top = top;
    changed_bottom = bottom;
    if (top < bottom) {
        const int first = top * w;
        const int count = (bottom - top) * w;
        display::apply_palette(m, indices.data() + first, count, shown.data() + first);
        // 0xAARRGGBB to the canvas's bytes R, G, B, A.
        for (std::uint32_t* p = shown.data() + first; p != shown.data() + first + count; ++p)
            *p = (*p & 0xFF00FF00u) | ((*p >> 16) & 0xFFu) | ((*p & 0xFFu) << 16);
        std::memcpy(shown_indices.data() + first, indices.data() + first, static_cast<std::size_t>(count));
    }
    std::memcpy(shown_palette, palette, sizeof palette);
    shown_text = text;
    have_shown = true;
    return reinterpret_cast<const std::uint8_t*>(shown.data());
}

// The rows the last web_frame changed: from the top one to the bottom one,
// not included (equal when the picture is the same).
EMSCRIPTEN_KEEPALIVE int web_frame_top() { return changed_top; }
EMSCRIPTEN_KEEPALIVE int web_frame_bottom() { return changed_bottom; }
}
