// The speaker player's constants and the times they give: one definition
// for the player and for the tools that write and time tunes.
#pragma once

namespace tune_timing {

constexpr double octave_base = 2.0;
// c c# d d# e f f# g g# a a# b
constexpr double base_frequency[12] = {16.35, 17.32, 18.35, 19.45, 20.6, 21.83, 23.12, 24.5, 25.96, 27.5, 29.14, 30.87};
constexpr double note_numerator = 7.6923076;
constexpr double pause_numerator = 7.69230761;
constexpr double divisor = 4.0;
constexpr double ms_factor = 1000.0;
constexpr double staccato_sounding = 7.0 / 8.0;
constexpr double staccato_silent = 1 / 8.0;

// A note of length l (1 to 99), untruncated; 0 for any other length.
constexpr double note_ms_exact(int length) { return length <= 0 ? 0.0 : note_numerator / length / divisor * ms_factor; }

// The waits of a note: legato its whole time, staccato its sounding and its
// silent part, each truncated to whole milliseconds.
constexpr long legato_ms(int length) { return static_cast<long>(note_ms_exact(length)); }
constexpr long staccato_sounding_ms(int length) { return static_cast<long>(note_ms_exact(length) * staccato_sounding); }
constexpr long staccato_silent_ms(int length) { return static_cast<long>(note_ms_exact(length) * staccato_silent); }

// A pause p n (1 to 99); 0 for any other n.
constexpr long pause_ms(int n) { return n <= 0 ? 0 : static_cast<long>(pause_numerator / n / divisor * ms_factor); }

} // namespace tune_timing
