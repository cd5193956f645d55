#include "display/shared/speaker_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/pit.h"

namespace speaker {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double high_pass_hz = 120.0;
constexpr double low_pass_hz = 4500.0;
constexpr double step_cutoff = 0.42; // of the sample rate
constexpr double bell_weight = 0.6;
constexpr int taps = 2 * step_half;

using step_table = std::array<std::array<double, taps>, step_phases>;

// The derivative of a band-limited step (a Blackman-windowed sinc) for
// each sub-sample position f of the step: tap k goes to the sample
// floor(at) + 1 + k. Each phase sums to exactly one so that steps add up
// to their full height.
step_table make_step_table()
{
    step_table t{};
    for (int p = 0; p < step_phases; ++p) {
        double f = static_cast<double>(p) / step_phases;
        double sum = 0;
        for (int k = 0; k < taps; ++k) {
            // Sampled half a sample early, so that the running sum of the
            // taps crosses half height exactly step_half samples after the
            // step.
            double x = (k + 1 - f) - step_half - 0.5;
            double sinc = x == 0 ? 1.0 : std::sin(pi * 2 * step_cutoff * x) / (pi * 2 * step_cutoff * x);
            double w = 0.42 + 0.5 * std::cos(pi * x / step_half) + 0.08 * std::cos(2 * pi * x / step_half);
            if (std::fabs(x) >= step_half) w = 0;
            t[p][k] = sinc * w;
            sum += t[p][k];
        }
        for (int k = 0; k < taps; ++k) t[p][k] /= sum;
    }
    return t;
}

const step_table& steps()
{
    static const step_table table = make_step_table();
    return table;
}

biquad make_biquad(bool high, double hz, double rate)
{
    double w0 = 2 * pi * hz / rate;
    double alpha = std::sin(w0) / (2 * std::sqrt(0.5));
    double c = std::cos(w0);
    double a0 = 1 + alpha;
    biquad q{};
    if (high) {
        q.b0 = (1 + c) / 2 / a0;
        q.b1 = -(1 + c) / a0;
    } else {
        q.b0 = (1 - c) / 2 / a0;
        q.b1 = (1 - c) / a0;
    }
    q.b2 = q.b0;
    q.a1 = -2 * c / a0;
    q.a2 = (1 - alpha) / a0;
    return q;
}

double run_biquad(biquad& q, double x)
{
    double y = q.b0 * x + q.z1;
    q.z1 = q.b1 * x - q.a1 * y + q.z2;
    q.z2 = q.b2 * x - q.a2 * y;
    if (std::fabs(q.z1) < 1e-15) q.z1 = 0;
    if (std::fabs(q.z2) < 1e-15) q.z2 = 0;
    return y;
}

// Adds a step of height d at output position at (>= position).
void add_step(synth& s, double at, double d)
{
    double fl = std::floor(at);
    auto p = static_cast<int>((at - fl) * step_phases);
    if (p >= step_phases) p = step_phases - 1;
    auto base = static_cast<std::size_t>(static_cast<std::int64_t>(fl) - s.position) + 1;
    if (s.delta.size() < base + taps) s.delta.resize(base + taps, 0.0);
    const auto& row = steps()[static_cast<std::size_t>(p)];
    for (int k = 0; k < taps; ++k) s.delta[base + static_cast<std::size_t>(k)] += d * row[static_cast<std::size_t>(k)];
    s.last_edge = std::max(s.last_edge, at);
}

void voice_start(synth& s, square_voice& v, double at, double hz)
{
    double half = s.cfg.sample_rate / (2 * hz);
    if (v.on) {
        // A new pitch while sounding: keep the wave's phase (legato).
        double remaining = (v.next_edge - at) / v.half_period;
        v.half_period = half;
        v.next_edge = at + std::clamp(remaining, 0.0, 1.0) * half;
        return;
    }
    v.on = true;
    v.half_period = half;
    v.level = 1;
    v.next_edge = at + half;
    add_step(s, at, v.weight);
}

void voice_stop(synth& s, square_voice& v, double at)
{
    if (!v.on) return;
    add_step(s, at, -v.level * v.weight);
    v.on = false;
    v.level = 0;
    v.stop_at = -1;
}

// Runs a voice's own level changes up to (not including) position end.
void voice_advance(synth& s, square_voice& v, double end)
{
    while (v.on) {
        if (v.stop_at >= 0 && v.stop_at <= v.next_edge) {
            if (v.stop_at >= end) return;
            voice_stop(s, v, v.stop_at);
            return;
        }
        if (v.next_edge >= end) return;
        add_step(s, v.next_edge, -2 * v.level * v.weight);
        v.level = -v.level;
        v.next_edge += v.half_period;
    }
}

void apply_event(synth& s, const pending_event& e, double at)
{
    if (e.bell) {
        voice_start(s, s.bell, at, s.cfg.bell_hz);
        s.bell.stop_at = at + s.cfg.bell_seconds * s.cfg.sample_rate;
        return;
    }
    double hz = e.hz == 0 ? 0 : pit_frequency(e.hz);
    // A tone above half the sample rate is far beyond hearing: silence.
    if (hz <= 0 || hz >= s.cfg.sample_rate / 2.0)
        voice_stop(s, s.tone, at);
    else
        voice_start(s, s.tone, at, hz);
}

double speech_sample(synth& s, std::int64_t out_pos)
{
    speech_stream& st = s.speech;
    if (!st.active) return 0;
    double p = (static_cast<double>(out_pos) - step_half - st.start) * st.step;
    // The stream's start comes from the channel: a position before it, or
    // past every queued sample, is silence.
    if (!(p >= 0) || p >= static_cast<double>(st.base) + static_cast<double>(st.queue.size())) return 0;
    double fl = std::floor(p);
    auto index = static_cast<std::uint64_t>(fl);
    if (index < st.base) return 0;
    std::size_t i = index - st.base;
    if (i >= st.queue.size()) return 0;
    double a = st.queue[i];
    double b = i + 1 < st.queue.size() ? st.queue[i + 1] : a;
    return a + (b - a) * (p - fl);
}

void drop_played_speech(synth& s)
{
    speech_stream& st = s.speech;
    if (!st.active) return;
    double p = (static_cast<double>(s.position) - step_half - st.start) * st.step;
    if (!(p >= 2)) return;
    // Beyond the queue everything has played.
    p = std::min(p, static_cast<double>(st.base) + static_cast<double>(st.queue.size()) + 4098);
    auto played = static_cast<std::uint64_t>(p) - 1;
    if (played > st.base + 4096) {
        std::size_t n = std::min<std::size_t>(played - st.base, st.queue.size());
        st.queue.erase(st.queue.begin(), st.queue.begin() + static_cast<std::ptrdiff_t>(n));
        st.base += n;
    }
}

} // namespace

double amplitude_for_volume(int volume)
{
    double v = std::clamp(volume, 0, 100) / 100.0;
    return 0.5 * v * v;
}

double pit_frequency(std::uint32_t hz)
{
    if (hz == 0) return 0;
    std::uint32_t divisor = std::clamp<std::uint32_t>(pc::pit_divisor_base / hz, 1u, 65536u);
    return pc::pit_hz / divisor;
}

void init(synth& s, const config& cfg)
{
    s = synth{};
    s.cfg = cfg;
    s.amplitude = amplitude_for_volume(cfg.volume);
    s.tone.weight = 1.0;
    s.tone.stop_at = -1;
    s.bell.weight = bell_weight;
    s.bell.stop_at = -1;
    s.last_edge = -1e18;
    s.high_pass = make_biquad(true, high_pass_hz, cfg.sample_rate);
    s.low_pass = make_biquad(false, low_pass_hz, cfg.sample_rate);
    s.delta.assign(1024, 0.0);
    steps();
}

void tone(synth& s, double at, std::uint32_t hz) { s.pending.push_back({at, hz, false}); }

void bell(synth& s, double at) { s.pending.push_back({at, 0, true}); }

void speech_begin(synth& s, double at, double source_rate)
{
    s.speech.active = source_rate > 0;
    s.speech.start = at;
    s.speech.step = source_rate / s.cfg.sample_rate;
    s.speech.base = 0;
    s.speech.queue.clear();
}

void speech_push(synth& s, const std::uint8_t* samples, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) s.speech.queue.push_back((samples[i] - 128) / 128.0f);
}

void render(synth& s, float* out, int n)
{
    if (n <= 0) return;
    const auto un = static_cast<std::size_t>(n);
    if (s.delta.size() < un + taps + 1) s.delta.resize(un + taps + 1, 0.0);
    const double end = static_cast<double>(s.position + n);
    const double now = static_cast<double>(s.position);

    double clock = now; // events never go back in time
    while (s.pending_head < s.pending.size() && s.pending[s.pending_head].at < end) {
        const pending_event e = s.pending[s.pending_head++];
        clock = std::max(clock, e.at);
        voice_advance(s, s.tone, clock);
        voice_advance(s, s.bell, clock);
        apply_event(s, e, clock);
    }
    if (s.pending_head == s.pending.size()) {
        s.pending.clear();
        s.pending_head = 0;
    }
    voice_advance(s, s.tone, end);
    voice_advance(s, s.bell, end);

    for (std::size_t i = 0; i < un; ++i) {
        s.level_sum += s.delta[i];
        double x =
            s.level_sum * s.amplitude + speech_sample(s, s.position + static_cast<std::int64_t>(i)) * s.amplitude;
        if (s.cfg.speaker_filter) x = run_biquad(s.low_pass, run_biquad(s.high_pass, x));
        out[i] = static_cast<float>(std::clamp(x, -1.0, 1.0));
    }
    // Keep the steps that reach past this block.
    std::copy(s.delta.begin() + static_cast<std::ptrdiff_t>(un), s.delta.end(), s.delta.begin());
    std::fill(s.delta.end() - static_cast<std::ptrdiff_t>(un), s.delta.end(), 0.0);
    s.position += n;
    // Silent and every step summed: clear the rounding left in the sum.
    if (!s.tone.on && !s.bell.on && static_cast<double>(s.position) > s.last_edge + taps + 1) s.level_sum = 0;
    drop_played_speech(s);
}

} // namespace speaker
