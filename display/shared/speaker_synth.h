// The loudspeaker: the PC speaker's square wave and the speech samples
// rendered as audio.
//
// Events go in with their time in output samples; samples come out. Every
// level change of the square wave is a band-limited step (a windowed-sinc
// table), so tones of any pitch start, stop and change without aliasing or
// clicks, and a tone lasts exactly as long as its events say: a 2 ms beep is
// 96 samples at 48 kHz. The sum then passes a small speaker's response: a
// high-pass near 120 Hz and a low-pass near 4.5 kHz. The steps are centred,
// so the output lags the events by step_half samples; start and end of a
// tone lag alike.
#pragma once

#include <cstdint>
#include <vector>

namespace speaker {

constexpr int step_half = 16;    // taps on each side of a band-limited step
constexpr int step_phases = 256; // sub-sample positions of a step

struct config {
    int sample_rate = 48000;
    int volume = 70; // 0..100
    bool speaker_filter = true;
    double bell_hz = 880.0; // the console bell's beep
    double bell_seconds = 0.1;
};

struct biquad {
    double b0, b1, b2, a1, a2;
    double z1, z2;
};

// A square wave between -1 and +1 that is 0 while off.
struct square_voice {
    bool on;
    double weight;      // loudness of this voice
    double half_period; // in samples
    double next_edge;   // sample position of its next level change
    double level;       // +1, -1, or 0 while off
    double stop_at;     // sample position where it stops (< 0: until told)
};

struct speech_stream {
    bool active;
    double start;             // output position of source sample 0
    double step;              // source samples per output sample
    std::uint64_t base;       // source index of queue[0]
    std::vector<float> queue; // source samples, -1..1
};

struct pending_event {
    double at;
    std::uint32_t hz;
    bool bell;
};

struct synth {
    config cfg;
    double amplitude;
    std::int64_t position; // output position of the next sample
    square_voice tone;
    square_voice bell;
    std::vector<pending_event> pending;
    std::size_t pending_head;
    std::vector<double> delta; // steps from `position` on, not yet summed
    double level_sum;
    double last_edge;
    speech_stream speech;
    biquad high_pass;
    biquad low_pass;
};

// A synth at output position 0, silent.
void init(synth& s, const config& cfg);

// From output position `at` on the speaker sounds hz (0: silent). Events
// must come in time order; one in the past takes effect at once.
void tone(synth& s, double at, std::uint32_t hz);

// The console bell's beep from output position `at`.
void bell(synth& s, double at);

// A stream of speech samples whose first sample sounds at output position
// `at`, at source_rate samples per second; replaces any stream before it.
void speech_begin(synth& s, double at, double source_rate);

// More samples of the stream (unsigned 8-bit, 0x80 silence).
void speech_push(synth& s, const std::uint8_t* samples, std::size_t count);

// The next n output samples (-1..1).
void render(synth& s, float* out, int n);

// The frequency the speaker really sounds for a request of hz: the timer
// divides 1193182 Hz by a whole number.
double pit_frequency(std::uint32_t hz);

// The output amplitude for a volume of 0..100.
double amplitude_for_volume(int volume);

} // namespace speaker
