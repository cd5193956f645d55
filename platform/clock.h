// The machine's clock: the time of day, waits, and the C library's random
// numbers.
#pragma once

#include <cstdint>
#include <ctime>

namespace pc {

struct dostime {
    unsigned char ti_min;
    unsigned char ti_hour;
    unsigned char ti_hund;
    unsigned char ti_sec;
};

// Calendar time in seconds.
std::time_t time(std::time_t* t);
// Time of day to the hundredth of a second.
void gettime(dostime* t);
// Waits exactly ms milliseconds on the machine's clock.
void delay(unsigned ms);

// The DOS C library's generator: results 0..32767, seed 1 at start.
constexpr int rand_max = 0x7FFF;
int rand();
void srand(unsigned seed);

// Milliseconds since the run began (what the journal prints).
std::int64_t machine_ms();

// The next step of an animation that runs between polls is due at machine
// time ms: the idle poll that sleeps until input wakes by then at the latest.
// Each idle sleep uses the time once.
void wake_by(std::int64_t ms);

} // namespace pc
