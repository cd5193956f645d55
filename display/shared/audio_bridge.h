// From the machine's speaker and sample rings to the synth's timeline.
//
// Output sample k of the synth sounds machine time anchor_us + k / rate.
// The anchor is set so that the block rendered when the audio device asks
// for it ends `latency_us` behind the machine's present time: every event
// of the block has then already been written to the ring, and each event
// sounds exactly `latency_us` (plus the device's own buffer) after it was
// made. When the device clock and the machine clock drift apart by more
// than a few milliseconds the anchor is moved.
#pragma once

#include <cstdint>

#include "display/shared/speaker_synth.h"
#include "platform/machine.h"

namespace display {

struct audio_bridge {
    pc::machine* m;
    speaker::synth synth;
    std::int64_t latency_us;
    std::int64_t anchor_us;
    bool anchored;
    std::uint64_t speaker_seen;
    std::uint64_t samples_seen;
    std::int64_t stream_start_us;
    std::uint32_t stream_rate_milli;
    // For measurements: the machine time of the last event taken and the
    // output position it was placed at.
    std::int64_t last_event_us;
    double last_event_at;
};

void bridge_init(audio_bridge& b, pc::machine& m, const speaker::config& cfg, std::int64_t latency_us);

// Fills out[0..n) with the sound of the machine; now_us is the machine's
// present time.
void bridge_fill(audio_bridge& b, std::int64_t now_us, float* out, int n);

// The output position of machine time t_us.
double bridge_position(const audio_bridge& b, std::int64_t t_us);

} // namespace display
