#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "display/shared/audio_bridge.h"

namespace {

constexpr int rate = 48000;
constexpr int block = 512;
constexpr std::int64_t latency = 10000;

struct bridge_fixture : ::testing::Test {
    std::unique_ptr<pc::machine> m{new pc::machine{}};
    display::audio_bridge b{};
    std::vector<float> out;
    std::vector<std::int64_t> block_time; // machine time of each block's fill
    std::int64_t now = 0;

    void SetUp() override
    {
        pc::init_machine(*m);
        speaker::config c;
        c.speaker_filter = false;
        c.volume = 100;
        display::bridge_init(b, *m, c, latency);
    }
    void speaker(std::int64_t t_us, std::uint32_t hz, std::uint32_t kind = pc::speaker_tone)
    {
        std::uint64_t i = m->speaker_written.load();
        m->speaker[i % pc::speaker_ring_size] = {t_us, hz, kind};
        m->speaker_written.store(i + 1);
    }
    // Runs the device for t_us of machine time, a block each period.
    void play_until(std::int64_t t_us)
    {
        while (now < t_us) {
            std::vector<float> buf(block);
            display::bridge_fill(b, now, buf.data(), block);
            out.insert(out.end(), buf.begin(), buf.end());
            now += block * 1000000LL / rate;
        }
    }
    // Machine time at which output sample i sounds.
    double time_of(std::size_t i) const { return b.anchor_us + i * 1e6 / rate; }
    std::pair<int, int> loud_span() const
    {
        int first = -1;
        int last = -1;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (std::fabs(out[i]) > 0.5 * b.synth.amplitude) {
                if (first < 0) first = static_cast<int>(i);
                last = static_cast<int>(i);
            }
        return {first, last + 1};
    }
};

TEST_F(bridge_fixture, EventsSoundAFixedLatencyAfterTheirTime)
{
    play_until(50000);
    // The program makes a 2 ms beep at machine time 61.5 ms, written as it
    // happens.
    play_until(61500);
    speaker(61500, 2000);
    play_until(63500);
    speaker(63500, 0);
    play_until(120000);
    auto [first, end] = loud_span();
    ASSERT_GE(first, 0);
    EXPECT_NEAR(end - first, 96, 1);
    // Each sample of the output was rendered latency_us behind the clock;
    // the band-limited step adds its half width.
    EXPECT_NEAR(time_of(static_cast<std::size_t>(first)) - 61500, speaker::step_half * 1e6 / rate, 25);
}

TEST_F(bridge_fixture, BellAndSpeechComeThroughTheRings)
{
    play_until(20000);
    speaker(25000, 0, pc::speaker_bell);
    m->sample_rate_milli.store(12693000);
    m->samples_start_us.store(200000);
    for (int i = 0; i < 1269; ++i) m->samples[i] = 0xFF; // 100 ms of full level
    m->samples_written.store(1269);
    play_until(400000);
    int bell_first = -1;
    int speech_first = -1;
    int speech_last = -1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = time_of(i);
        if (std::fabs(out[i]) > 0.3 * b.synth.amplitude && t < 150000 && bell_first < 0) bell_first = int(i);
        if (out[i] > 0.9 * b.synth.amplitude && t > 150000) {
            if (speech_first < 0) speech_first = int(i);
            speech_last = int(i);
        }
    }
    ASSERT_GE(bell_first, 0);
    ASSERT_GE(speech_first, 0);
    EXPECT_NEAR(time_of(std::size_t(bell_first)), 25000, 500);
    EXPECT_NEAR(time_of(std::size_t(speech_first)), 200000, 500);
    EXPECT_NEAR((speech_last - speech_first) * 1e6 / rate, 100000, 300);
}

TEST_F(bridge_fixture, AnEventMadeBeforeTheDisplayStartedIsNotPlayed)
{
    speaker(0, 440);
    display::bridge_init(b, *m, b.synth.cfg, latency);
    play_until(100000);
    EXPECT_EQ(loud_span().first, -1);
}

TEST_F(bridge_fixture, ClockDriftMovesTheAnchor)
{
    play_until(100000);
    std::int64_t anchor = b.anchor_us;
    // The device fell 40 ms behind (say, the host was busy).
    now += 40000;
    play_until(200000);
    EXPECT_NEAR(b.anchor_us - anchor, 40000, 100);
    // Small jitter leaves it alone.
    anchor = b.anchor_us;
    now += 3000;
    play_until(300000);
    EXPECT_EQ(b.anchor_us, anchor);
}

// The channel is another process's memory: times and rates at the ends of
// their ranges give silence or sound, finite samples, and no overflow.
TEST_F(bridge_fixture, TimesAndRatesAtTheEndsOfTheirRangesAreHarmless)
{
    speaker(INT64_MIN, 440);
    speaker(INT64_MAX, 880);
    speaker(0, 1, pc::speaker_bell);
    for (std::int64_t start : {INT64_MAX, INT64_MIN, std::int64_t{0}}) {
        m->samples_start_us.store(start);
        m->sample_rate_milli.store(start == 0 ? 0u : 0xFFFFFFFFu);
        for (int i = 0; i < 300; ++i) m->samples[i] = static_cast<std::uint8_t>(i * 37);
        m->samples_written.store(m->samples_written.load() + 300);
        for (std::int64_t t : {INT64_MIN, INT64_MAX, std::int64_t{-1}, std::int64_t{5000}}) {
            std::vector<float> buf(block);
            display::bridge_fill(b, t, buf.data(), block);
            for (float v : buf) ASSERT_TRUE(std::isfinite(v));
        }
    }
}

} // namespace
