// The programmable interval timer, whose channel 2 drives the PC speaker.
#pragma once

#include <cstdint>

namespace pc {

// The timer's input clock, in ticks per second.
constexpr double pit_hz = 1193182.0;
// The clock rate the C library's sound() divides by to set the timer.
constexpr std::uint32_t pit_divisor_base = 1193180;

} // namespace pc
