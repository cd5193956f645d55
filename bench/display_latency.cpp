// How quickly the display passes input on and sound out.
//
//   display_latency [ROUNDS]
//
// Key latency: a key press injected into the X server (XTest) until the
// keystroke is in the machine's keyboard buffer, through a real
// tellora-display window (on $DISPLAY, or on an Xvfb this program starts).
// Click latency: the same for a mouse button and the machine's button bits.
// Audio latency: a speaker event made at machine time t until the audio
// callback hands the first sample that carries it to the device (SDL's
// audio driver, SDL_AUDIODRIVER=dummy by default), plus the device's one
// buffer. Render cost: CPU time of one 512-sample block with a tone.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/audio_device.h"
#include "display/shared/audio_bridge.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

// Last: Xlib's macros clash with C++ headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

std::int64_t mono_ns() { return pc::monotonic_ns(); }

void report(const char* what, std::vector<double> us)
{
    if (us.empty()) {
        std::printf("%-34s no samples\n", what);
        return;
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    std::printf("%-34s median %8.1f us   p95 %8.1f us   max %8.1f us   (n=%zu)\n", what, at(0.5), at(0.95), us.back(),
                us.size());
}

std::string exe_dir()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/'));
}

pid_t start_xvfb()
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::string fd = std::to_string(fds[1]);
    const char* args[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                          "1280x1024x24", "-nolisten",  "tcp",      nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(args), environ) != 0) return -1;
    close(fds[1]);
    char buf[32] = {};
    if (read(fds[0], buf, sizeof buf - 1) <= 0) return -1;
    close(fds[0]);
    std::string name = ":"; // appended, not concatenated: GCC 12's -Wrestrict false positive
    name.append(buf, std::strcspn(buf, "\n"));
    setenv("DISPLAY", name.c_str(), 1);
    return pid;
}

// Input through a real display process: key and click latencies.
void measure_input(int rounds)
{
    pid_t xvfb = -1;
    if (std::getenv("DISPLAY") == nullptr) xvfb = start_xvfb();
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::printf("no X server: input latency not measured\n");
        return;
    }
    int fd = pc::create_machine_fd();
    pc::machine* m = pc::map_machine(fd);
    pc::init_machine(*m);
    m->run_start_ns = mono_ns();
    int run_pipe[2];
    if (pipe(run_pipe) != 0) return;
    fcntl(run_pipe[1], F_SETFD, FD_CLOEXEC);
    std::string display = exe_dir() + "/tellora-display";
    std::string a = std::to_string(fd);
    std::string b = std::to_string(run_pipe[0]);
    char* args[] = {display.data(), a.data(), b.data(), nullptr};
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pid_t pid = -1;
    m->display_state.store(pc::display_starting);
    if (posix_spawn(&pid, display.c_str(), nullptr, nullptr, args, environ) != 0) return;
    close(run_pipe[0]);
    while (m->display_state.load() == pc::display_starting) usleep(1000);
    if (m->display_state.load() != pc::display_ready) {
        std::printf("display failed\n");
        return;
    }
    m->video_mode.store(pc::mode_graphics);
    m->change.fetch_add(1);
    usleep(300000);
    // The pointer onto the window, so that it has the keyboard.
    int sw = DisplayWidth(x, DefaultScreen(x));
    int sh = DisplayHeight(x, DefaultScreen(x));
    XTestFakeMotionEvent(x, -1, sw / 2, sh / 2, CurrentTime);
    XFlush(x);
    usleep(200000);

    KeyCode key = XKeysymToKeycode(x, XK_a);
    std::vector<double> keys;
    std::vector<double> clicks;
    for (int i = 0; i < rounds; ++i) {
        std::uint32_t seq = m->key_seq.load();
        std::int64_t t0 = mono_ns();
        XTestFakeKeyEvent(x, key, True, CurrentTime);
        XFlush(x);
        while (m->key_seq.load() == seq && mono_ns() - t0 < 1000000000) {
        }
        std::int64_t t1 = mono_ns();
        if (m->key_seq.load() != seq) keys.push_back((t1 - t0) / 1000.0);
        XTestFakeKeyEvent(x, key, False, CurrentTime);
        XFlush(x);
        pc::clear_keys(*m);
        usleep(3000 + (i % 7) * 1000);

        t0 = mono_ns();
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        XFlush(x);
        while ((m->mouse_buttons.load() & 1) == 0 && mono_ns() - t0 < 1000000000) {
        }
        t1 = mono_ns();
        if ((m->mouse_buttons.load() & 1) != 0) clicks.push_back((t1 - t0) / 1000.0);
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XFlush(x);
        usleep(60000 + (i % 5) * 1000);
    }
    report("key press to keyboard buffer", keys);
    report("button press to button state", clicks);
    close(run_pipe[1]);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(x);
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
}

// The audio path as the display runs it, with a probe in the callback.
struct audio_probe {
    display::audio_bridge bridge;
    std::atomic<std::int64_t> event_ns{0}; // when the pending event was made (0: none)
    std::vector<double> latencies;
};

void probe_fill(void* user, Uint8* stream, int len)
{
    auto* p = static_cast<audio_probe*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    int n = len / static_cast<int>(sizeof(float));
    std::int64_t now = mono_ns();
    display::bridge_fill(p->bridge, (now - p->bridge.m->run_start_ns) / 1000, out, n);
    std::int64_t made = p->event_ns.load();
    if (made == 0) return;
    for (int i = 0; i < n; ++i)
        if (std::fabs(out[i]) > 1e-4) {
            // The step's middle lies step_half samples after its first trace.
            double sample_ns = now + (i + speaker::step_half) * 1e9 / display::audio_rate;
            p->latencies.push_back((sample_ns - made) / 1000.0 + display::audio_buffer * 1e6 / display::audio_rate);
            p->event_ns.store(0);
            return;
        }
}

void measure_audio(int rounds)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::printf("no audio: audio latency not measured\n");
        return;
    }
    auto* m = new pc::machine{};
    pc::init_machine(*m);
    m->run_start_ns = mono_ns();
    auto* p = new audio_probe{};
    speaker::config cfg;
    cfg.sample_rate = display::audio_rate;
    cfg.speaker_filter = false;
    display::bridge_init(p->bridge, *m, cfg, display::audio_latency_us);
    SDL_AudioSpec want{};
    want.freq = display::audio_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = display::audio_buffer;
    want.callback = probe_fill;
    want.userdata = p;
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (dev == 0) {
        std::printf("no audio device: audio latency not measured\n");
        return;
    }
    SDL_PauseAudioDevice(dev, 0);
    usleep(200000);
    for (int i = 0; i < rounds; ++i) {
        auto event = [&](std::uint32_t hz) {
            std::int64_t t = mono_ns();
            std::uint64_t w = m->speaker_written.load();
            m->speaker[w % pc::speaker_ring_size] = {(t - m->run_start_ns) / 1000, hz, pc::speaker_tone};
            return std::pair{t, w};
        };
        SDL_LockAudioDevice(dev);
        auto [t, w] = event(1000);
        p->event_ns.store(t);
        m->speaker_written.store(w + 1);
        SDL_UnlockAudioDevice(dev);
        usleep(40000 + (i % 11) * 700);
        SDL_LockAudioDevice(dev);
        auto [t2, w2] = event(0);
        (void)t2;
        m->speaker_written.store(w2 + 1);
        SDL_UnlockAudioDevice(dev);
        usleep(40000);
    }
    SDL_CloseAudioDevice(dev);
    report("speaker event to device (+buffer)", p->latencies);
    SDL_Quit();
}

void measure_render()
{
    speaker::synth s;
    speaker::config cfg;
    speaker::init(s, cfg);
    std::vector<float> out(display::audio_buffer);
    std::vector<double> us;
    for (int i = 0; i < 2000; ++i) {
        if (i % 20 == 0) speaker::tone(s, static_cast<double>(s.position), 440 + 40 * (i % 30));
        std::int64_t t0 = mono_ns();
        speaker::render(s, out.data(), display::audio_buffer);
        us.push_back((mono_ns() - t0) / 1000.0);
    }
    report("render 512 samples (tone, filter)", us);
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    measure_render();
    measure_audio(rounds);
    measure_input(rounds);
    return 0;
}
