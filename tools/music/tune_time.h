// How long the speaker player takes over a tune.
#pragma once

#include <string_view>

namespace tunes {

// What the player carries from token to token, as far as time is concerned.
struct play_clock {
    int length = 0;        // value of the last l command
    bool staccato = false; // after ms
    long elapsed_ms = 0;
};

// How long a note of length l sounds and waits (legato, or staccato with its
// silent eighth), and how long a pause p n waits, in milliseconds.
long note_ms(int length, bool staccato);
long pause_ms(int n);

// Advances the clock over one token of a checked tune: a note sounds for
// trunc(7.6923076 / l / 4 * 1000) ms, a staccato note for its 7/8 and 1/8
// parts truncated separately, a pause p n for trunc(7.69230761 / n / 4 * 1000).
void advance_clock(play_clock& clock, std::string_view token);

// Playing time in milliseconds of a whole checked tune.
long tune_duration_ms(std::string_view tune);

} // namespace tunes
