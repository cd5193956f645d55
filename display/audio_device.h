// The host's audio device playing the machine's sound.
#pragma once

#include <SDL.h>

#include "display/shared/audio_bridge.h"

namespace display {

// Audio buffer of the device: 512 samples, 10.7 ms at 48 kHz.
constexpr int audio_rate = 48000;
constexpr int audio_buffer = 512;
// How far behind the machine's clock the sound is rendered.
constexpr std::int64_t audio_latency_us = 6000;

struct audio_device {
    SDL_AudioDeviceID id;
    audio_bridge bridge;
};

// Opens the device and starts playing; false (and silence) when the host
// has no audio.
bool audio_open(audio_device& a, pc::machine& m, int volume);
void audio_close(audio_device& a);

} // namespace display
