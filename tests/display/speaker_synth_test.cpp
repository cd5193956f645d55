#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "display/shared/speaker_synth.h"

namespace {

constexpr int rate = 48000;
constexpr int lag = speaker::step_half; // output lags the events by this much

speaker::config raw_config()
{
    speaker::config c;
    c.sample_rate = rate;
    c.volume = 100;
    c.speaker_filter = false;
    return c;
}

std::vector<float> render_all(speaker::synth& s, int n, int block = 480)
{
    std::vector<float> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i += block) speaker::render(s, out.data() + i, std::min(block, n - i));
    return out;
}

// First and one past the last sample louder than half the level of a voice
// of the given weight.
std::pair<int, int> loud_span(const std::vector<float>& out, double amplitude, double weight = 1.0, int from = 0,
                              int to = -1)
{
    if (to < 0) to = static_cast<int>(out.size());
    int first = -1;
    int last = -1;
    for (int i = from; i < to; ++i)
        if (std::fabs(out[static_cast<std::size_t>(i)]) > 0.5 * amplitude * weight) {
            if (first < 0) first = i;
            last = i;
        }
    return {first, last + 1};
}

double ms(double t) { return t * rate / 1000.0; }

TEST(SpeakerSynth, ToneLastsExactlyAsLongAsItsEvents)
{
    // Tones of several pitches and lengths, each starting and stopping at
    // sub-sample times.
    struct {
        std::uint32_t hz;
        double start_ms, length_ms;
    } cases[] = {{440, 10, 60}, {3520, 7.3, 2}, {262, 1.01, 250}, {1000, 3.77, 17.5}};
    for (const auto& c : cases) {
        speaker::synth s;
        speaker::init(s, raw_config());
        speaker::tone(s, ms(c.start_ms), c.hz);
        speaker::tone(s, ms(c.start_ms + c.length_ms), 0);
        auto out = render_all(s, static_cast<int>(ms(c.start_ms + c.length_ms + 20)));
        auto [first, end] = loud_span(out, s.amplitude);
        EXPECT_NEAR(first, ms(c.start_ms) + lag, 1.0) << c.hz;
        EXPECT_NEAR(end - first, ms(c.length_ms), 1.5) << c.hz << " Hz for " << c.length_ms << " ms";
    }
}

TEST(SpeakerSynth, TwoMillisecondBeepIs96Samples)
{
    speaker::synth s;
    speaker::init(s, raw_config());
    speaker::tone(s, 100.25, 1500);
    speaker::tone(s, 100.25 + 96, 0);
    auto out = render_all(s, 400);
    auto [first, end] = loud_span(out, s.amplitude);
    EXPECT_EQ(first, 100 + lag + 1);
    EXPECT_NEAR(end - first, 96, 1);
}

TEST(SpeakerSynth, StaccatoGapsAreSilentAndLegatoNotesMerge)
{
    speaker::synth s;
    speaker::init(s, raw_config());
    // Staccato: 440 Hz, a 20 ms gap, 440 Hz. Legato: 523 Hz straight into 659 Hz.
    speaker::tone(s, ms(0), 440);
    speaker::tone(s, ms(60), 0);
    speaker::tone(s, ms(80), 440);
    speaker::tone(s, ms(140), 0);
    speaker::tone(s, ms(200), 523);
    speaker::tone(s, ms(260), 659);
    speaker::tone(s, ms(320), 0);
    auto out = render_all(s, static_cast<int>(ms(340)), 333);
    // The gap is silent once the last step has passed.
    for (int i = static_cast<int>(ms(60)) + 2 * lag + 1; i < static_cast<int>(ms(80)); ++i)
        ASSERT_LT(std::fabs(out[static_cast<std::size_t>(i)]), 1e-9) << i;
    // Across the change of note the wave never rests: no quiet stretch
    // longer than a level change takes.
    int quiet = 0;
    int longest = 0;
    for (int i = static_cast<int>(ms(200)) + lag + 2; i < static_cast<int>(ms(320)) + lag - 2; ++i) {
        quiet = std::fabs(out[static_cast<std::size_t>(i)]) < 0.5 * s.amplitude ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    EXPECT_LE(longest, 2);
    auto [first, end] = loud_span(out, s.amplitude, 1.0, static_cast<int>(ms(190)));
    EXPECT_NEAR(end - first, ms(120), 1.5);
}

TEST(SpeakerSynth, BlockSizeDoesNotChangeTheSound)
{
    auto play = [](int block) {
        speaker::synth s;
        speaker::config c = raw_config();
        c.speaker_filter = true;
        speaker::init(s, c);
        speaker::tone(s, 3.5, 880);
        speaker::tone(s, 1000.1, 1760);
        speaker::bell(s, 1500);
        speaker::tone(s, 2200.9, 0);
        speaker::tone(s, 2210, 12000);
        speaker::tone(s, 2400, 0);
        return render_all(s, 8000, block);
    };
    auto a = play(1);
    auto b = play(512);
    auto c = play(97);
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_FLOAT_EQ(a[i], b[i]) << i;
        ASSERT_FLOAT_EQ(a[i], c[i]) << i;
    }
}

TEST(SpeakerSynth, BellIsAShortBeepMixedIntoTheTone)
{
    speaker::synth s;
    speaker::init(s, raw_config());
    speaker::bell(s, 50.5);
    auto out = render_all(s, static_cast<int>(ms(150)));
    auto [first, end] = loud_span(out, s.amplitude, 0.6);
    EXPECT_EQ(first, 50 + lag + 1);
    EXPECT_NEAR(end - first, ms(100), 1.5);
    // Near 880 Hz: count the sign changes.
    int changes = 0;
    for (int i = first + 1; i < end; ++i)
        if ((out[static_cast<std::size_t>(i)] > 0) != (out[static_cast<std::size_t>(i - 1)] > 0)) ++changes;
    EXPECT_NEAR(changes / 2.0 / 0.1, 880, 15);
}

// Through the speaker's filter a tone starts and stops without a click:
// no step at either end is steeper than those of the tone itself, and no
// sample is louder than the tone's own peaks.
TEST(SpeakerSynth, TonesStartAndStopWithoutClicks)
{
    for (std::uint32_t hz : {200u, 440u, 1000u, 3000u}) {
        speaker::synth s;
        speaker::config c = raw_config();
        c.speaker_filter = true;
        speaker::init(s, c);
        speaker::tone(s, ms(10), hz);
        speaker::tone(s, ms(110.37), 0);
        auto out = render_all(s, static_cast<int>(ms(200)));
        auto max_step = [&](int from, int to, float& peak) {
            double m = 0;
            peak = 0;
            for (int i = from + 1; i < to; ++i) {
                m = std::max(m, std::fabs(double(out[std::size_t(i)]) - out[std::size_t(i - 1)]));
                peak = std::max(peak, std::fabs(out[std::size_t(i)]));
            }
            return m;
        };
        float steady_peak = 0;
        float end_peak = 0;
        float start_peak = 0;
        double steady = max_step(static_cast<int>(ms(40)), static_cast<int>(ms(100)), steady_peak);
        double start = max_step(static_cast<int>(ms(9)), static_cast<int>(ms(20)), start_peak);
        double stop = max_step(static_cast<int>(ms(109)), static_cast<int>(ms(200)), end_peak);
        EXPECT_LE(start, steady * 1.05) << hz;
        EXPECT_LE(stop, steady * 1.05) << hz;
        EXPECT_LE(end_peak, steady_peak * 1.25) << hz;
        // And it dies away: the last 20 ms are practically silent.
        for (int i = static_cast<int>(ms(180)); i < static_cast<int>(ms(200)); ++i)
            ASSERT_LT(std::fabs(out[std::size_t(i)]), 1e-3) << hz;
    }
}

TEST(SpeakerSynth, TimerDividesTheRequestedPitch)
{
    EXPECT_DOUBLE_EQ(speaker::pit_frequency(1000), 1193182.0 / 1193);
    EXPECT_DOUBLE_EQ(speaker::pit_frequency(3520), 1193182.0 / 338);
    EXPECT_DOUBLE_EQ(speaker::pit_frequency(5), 1193182.0 / 65536);
    EXPECT_EQ(speaker::pit_frequency(0), 0);
}

TEST(SpeakerSynth, SpeechPlaysAtItsOwnRate)
{
    speaker::synth s;
    speaker::init(s, raw_config());
    const double source_rate = 1193182.0 / 94; // rate value 160
    speaker::speech_begin(s, 480, source_rate);
    std::vector<std::uint8_t> samples(1000, 0xFF);
    samples.insert(samples.end(), 500, 0x80);
    samples.insert(samples.end(), 1000, 0x00);
    speaker::speech_push(s, samples.data(), samples.size());
    auto out = render_all(s, 20000);
    auto [first, end] = loud_span(out, s.amplitude, 0.9, 0, 6000);
    EXPECT_NEAR(first, 480 + lag, 1);
    EXPECT_NEAR(end - first, 1000 * rate / source_rate, 2);
    EXPECT_NEAR(out[std::size_t(first + 100)], 127 / 128.0 * s.amplitude, 1e-6);
    // The silent stretch, then the low samples.
    EXPECT_NEAR(out[std::size_t(480 + lag + 1250 * rate / source_rate)], 0, 1e-6);
    EXPECT_NEAR(out[std::size_t(480 + lag + 2000 * rate / source_rate)], -s.amplitude, 1e-6);
    EXPECT_EQ(out[19999], 0.0f);
}

TEST(SpeakerSynth, LateEventsSoundAtOnce)
{
    speaker::synth s;
    speaker::init(s, raw_config());
    auto early = render_all(s, 1000);
    speaker::tone(s, 10, 440); // already rendered
    auto out = render_all(s, 1000);
    auto [first, end] = loud_span(out, s.amplitude);
    EXPECT_EQ(first, lag + 1);
    EXPECT_EQ(end, 1000);
}

TEST(SpeakerSynth, VolumeScalesTheSound)
{
    EXPECT_EQ(speaker::amplitude_for_volume(0), 0);
    EXPECT_GT(speaker::amplitude_for_volume(70), speaker::amplitude_for_volume(30));
    EXPECT_LE(speaker::amplitude_for_volume(100), 0.5);
    EXPECT_EQ(speaker::amplitude_for_volume(150), speaker::amplitude_for_volume(100));
}

} // namespace
