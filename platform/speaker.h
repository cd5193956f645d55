// The PC speaker: square-wave tones and, for digitized sound, a stream of
// 8-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pit.h"

namespace pc {

// Starts a tone of hz hertz (0 silences the speaker).
void sound(unsigned hz);
void nosound();
// The console bell: a short beep.
void sound_bell();

// Plays unsigned 8-bit samples (0x80 silence) at the given rate and returns
// when the last one has been played.
void play_samples(const std::uint8_t* data, std::size_t count, double samples_per_second);

} // namespace pc
