#include "display/shared/audio_bridge.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>

namespace display {

namespace {

// Drift between the device clock and the machine clock that is tolerated
// before the anchor moves.
constexpr std::int64_t max_drift_us = 15000;
constexpr std::int64_t most_us = std::int64_t{1} << 52;

void take_speaker_events(audio_bridge& b)
{
    pc::machine& m = *b.m;
    std::uint64_t written = m.speaker_written.load(std::memory_order_acquire);
    if (written - b.speaker_seen > static_cast<std::uint64_t>(pc::speaker_ring_size))
        b.speaker_seen = written - pc::speaker_ring_size;
    for (; b.speaker_seen < written; ++b.speaker_seen) {
        const pc::speaker_event e = m.speaker[b.speaker_seen % pc::speaker_ring_size];
        double at = bridge_position(b, e.t_us);
        if (e.kind == pc::speaker_bell)
            speaker::bell(b.synth, at);
        else
            speaker::tone(b.synth, at, e.hz);
        b.last_event_us = e.t_us;
        b.last_event_at = at;
    }
}

// A stream begins when its start time or rate changes. The platform sets
// them and the index of the stream's first sample before it counts the
// stream's samples in samples_written, so seeing the samples means seeing
// the stream they belong to.
void take_speech(audio_bridge& b)
{
    pc::machine& m = *b.m;
    std::uint64_t written = m.samples_written.load(std::memory_order_acquire);
    if (written == b.samples_seen) return;
    std::int64_t start_us = m.samples_start_us.load(std::memory_order_acquire);
    std::uint32_t rate = m.sample_rate_milli.load(std::memory_order_acquire);
    std::uint64_t first = m.samples_stream_first.load(std::memory_order_acquire);
    if (written - b.samples_seen > static_cast<std::uint64_t>(pc::sample_ring_size))
        b.samples_seen = written - pc::sample_ring_size;
    if (start_us != b.stream_start_us || rate != b.stream_rate_milli) {
        b.stream_start_us = start_us;
        b.stream_rate_milli = rate;
        speaker::speech_begin(b.synth, bridge_position(b, start_us), rate / 1000.0);
        // What is left of an earlier stream is not played over this one.
        if (b.samples_seen < first) b.samples_seen = first;
        b.synth.speech.base = b.samples_seen - first;
    }
    while (b.samples_seen < written) {
        std::uint64_t at = b.samples_seen % pc::sample_ring_size;
        std::uint64_t run = std::min<std::uint64_t>(written - b.samples_seen, pc::sample_ring_size - at);
        speaker::speech_push(b.synth, m.samples + at, run);
        b.samples_seen += run;
    }
}

} // namespace

void bridge_init(audio_bridge& b, pc::machine& m, const speaker::config& cfg, std::int64_t latency_us)
{
    b.m = &m;
    speaker::init(b.synth, cfg);
    b.latency_us = latency_us;
    b.anchor_us = 0;
    b.anchored = false;
    // Sound made before the display came up is not played late.
    b.speaker_seen = m.speaker_written.load(std::memory_order_acquire);
    b.samples_seen = m.samples_written.load(std::memory_order_acquire);
    b.stream_start_us = m.samples_start_us.load();
    b.stream_rate_milli = m.sample_rate_milli.load();
    b.last_event_us = 0;
    b.last_event_at = 0;
}

double bridge_position(const audio_bridge& b, std::int64_t t_us)
{
    // In doubles: the times come from the channel and may be anything.
    return (static_cast<double>(t_us) - static_cast<double>(b.anchor_us)) * b.synth.cfg.sample_rate / 1e6;
}

void bridge_fill(audio_bridge& b, std::int64_t now_us, float* out, int n)
{
    const int rate = b.synth.cfg.sample_rate;
    // The machine's time comes from the channel: a time beyond some hundred
    // years either way is taken as that far.
    now_us = std::clamp(now_us, -most_us, most_us);
    // The block [position, position + n) ends latency_us before now.
    std::int64_t block_end_us = now_us - b.latency_us;
    std::int64_t wanted_anchor = block_end_us - (b.synth.position + n) * 1000000LL / rate;
    if (!b.anchored || std::llabs(wanted_anchor - b.anchor_us) > max_drift_us) {
        b.anchor_us = wanted_anchor;
        b.anchored = true;
    }
    take_speaker_events(b);
    take_speech(b);
    speaker::render(b.synth, out, n);
}

} // namespace display
