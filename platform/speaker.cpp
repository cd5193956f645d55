#include "platform/speaker.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/internal.h"

namespace pc {

namespace {

void speaker_event_out(std::uint32_t hz, std::uint32_t kind)
{
    machine& m = the_machine();
    std::uint64_t i = m.speaker_written.load();
    m.speaker[i % speaker_ring_size] = {now_us(), hz, kind};
    m.speaker_written.store(i + 1);
    if (kind == speaker_tone) m.speaker_hz_now.store(hz);
}

} // namespace

void sound(unsigned hz)
{
    journal("sound " + std::to_string(hz));
    speaker_event_out(hz, speaker_tone);
}

void nosound()
{
    journal("nosound");
    speaker_event_out(0, speaker_tone);
}

void sound_bell() { speaker_event_out(880, speaker_bell); }

void play_samples(const std::uint8_t* data, std::size_t count, double rate)
{
    if (count == 0 || rate <= 0) return;
    machine& m = the_machine();
    journal("speech " + std::to_string(count) + " " + std::to_string(static_cast<long>(std::lround(rate))));
    std::int64_t start = now_us();
    std::uint64_t w = m.samples_written.load();
    m.samples_stream_first.store(w);
    m.sample_rate_milli.store(static_cast<std::uint32_t>(std::lround(rate * 1000.0)));
    m.samples_start_us.store(start);
    for (std::size_t i = 0; i < count; ++i) m.samples[(w + i) % sample_ring_size] = data[i];
    m.samples_written.store(w + count);
    note_wait();
    sleep_until_us(start + static_cast<std::int64_t>(std::llround(count * 1e6 / rate)));
}

} // namespace pc
