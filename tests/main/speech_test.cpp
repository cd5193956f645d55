// The speech player: header rules, the speaker's rate arithmetic and pulse
// table, the ports' set-up, delta decoding and rate clamp, the result codes,
// and the greeting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "main/speech.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "tests/harness/harness.h"

using namespace tellora;

namespace {

std::vector<std::uint8_t> bytes(std::initializer_list<int> v)
{
    std::vector<std::uint8_t> out;
    for (int b : v) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

std::vector<std::uint8_t> with_header(int format, int rate, std::size_t samples)
{
    std::vector<std::uint8_t> d(sample_signature, sample_signature + 8);
    d.push_back(static_cast<std::uint8_t>(format));
    d.push_back(static_cast<std::uint8_t>(rate));
    d.resize(16, 0xEE);
    for (std::size_t i = 0; i < samples; ++i) d.push_back(static_cast<std::uint8_t>(0x40 + i));
    return d;
}

TEST(Speech, HeaderRules)
{
    std::vector<std::uint8_t> almost(sample_signature, sample_signature + 8);
    almost[7] = 0xAB; // seven bytes of the signature only
    almost.push_back(8);
    almost.push_back(50);
    struct row {
        const char* what;
        std::vector<std::uint8_t> data;
        int rate;
        int code;
        std::uint32_t offset, count;
        int rate_after;
    } rows[] = {
        {"plain samples", bytes({1, 2, 3}), 0, speech_played, 0, 3, 132},
        {"plain, a rate", bytes({1, 2, 3}), 90, speech_played, 0, 3, 90},
        {"nothing", {}, 160, speech_nothing, 0, 0, 0},
        {"a header and no sample", with_header(8, 100, 0), 0, speech_nothing, 0, 0, 0},
        {"a header, one sample", with_header(8, 100, 1), 0, speech_played, 16, 1, 100},
        {"header rate 0", with_header(8, 0, 5), 0, speech_played, 16, 5, 132},
        {"the caller's rate wins", with_header(8, 100, 5), 160, speech_played, 16, 5, 160},
        {"a wrong format", with_header(7, 100, 5), 0, speech_bad_format, 0, 0, 0},
        {"short with the signature", with_header(7, 100, 0), 0, speech_nothing, 0, 0, 0},
        {"seven bytes of the signature", almost, 0, speech_played, 0, 10, 132},
    };
    for (const row& w : rows) {
        sample_run run;
        int code = find_samples(w.data.data(), static_cast<std::uint32_t>(w.data.size()), w.rate, run);
        EXPECT_EQ(code, w.code) << w.what;
        if (code != speech_played) continue;
        EXPECT_EQ(run.first - w.data.data(), static_cast<long>(w.offset)) << w.what;
        EXPECT_EQ(run.count, w.count) << w.what;
        EXPECT_EQ(run.rate, w.rate_after) << w.what;
    }
}

TEST(Speech, SpeakerDividerAndSubPeriod)
{
    struct row {
        int rate, divider, sub_period;
    } rows[] = {{1, 4, 63},   {18, 4, 59},  {19, 3, 78},  {124, 3, 43}, {125, 2, 65},
                {132, 2, 61}, {160, 2, 47}, {196, 2, 29}, {197, 1, 58}, {229, 1, 26}};
    for (const row& w : rows) {
        EXPECT_EQ(speaker_divider(w.rate), w.divider) << w.rate;
        EXPECT_EQ(speaker_sub_period(w.rate), w.sub_period) << w.rate;
    }
    EXPECT_NEAR(speaker_sample_rate(160), 1193182.0 / 94, 1e-6); // about 12690 a second
    EXPECT_NEAR(speaker_sample_rate(132), 1193182.0 / 122, 1e-6);
}

TEST(Speech, TheLoudnessCurveRisesSmoothlyThroughItsPoints)
{
    EXPECT_EQ(loudness_curve[0], 33196);
    EXPECT_EQ(loudness_curve[127], 65511);
    EXPECT_NEAR(loudness_curve[10] / 65536.0, 0.6324, 5e-5);
    EXPECT_NEAR(loudness_curve[32] / 65536.0, 0.8100, 5e-5);
    EXPECT_NEAR(loudness_curve[64] / 65536.0, 0.9317, 5e-5);
    for (int k = 1; k < 128; ++k) EXPECT_GT(loudness_curve[k], loudness_curve[k - 1]) << k;
    // Smooth: the steps shrink (a concave curve, no kinks).
    for (int k = 2; k < 128; ++k)
        EXPECT_LE(loudness_curve[k] - loudness_curve[k - 1], loudness_curve[k - 1] - loudness_curve[k - 2] + 1) << k;
}

TEST(Speech, PulseTableAndItsRebuilds)
{
    const std::uint8_t* p = pulse_table(2, 160);
    int w = 47 - 5;
    EXPECT_EQ(p[255], w * 65511 / 65536); // the longest pulse
    EXPECT_EQ(p[0], w - w * 65511 / 65536);
    EXPECT_EQ(p[128], w * 33196 / 65536); // silence near w / 2
    EXPECT_EQ(p[127], w - w * 33196 / 65536);
    for (int v = 1; v < 256; ++v) EXPECT_GE(p[v], p[v - 1]) << v;
    for (int j = 0; j < 128; ++j) EXPECT_EQ(p[j] + p[255 - j], w) << j;
    int builds = pulse_table_builds();
    pulse_table(2, 160);
    EXPECT_EQ(pulse_table_builds(), builds);
    pulse_table(2, 161);
    pulse_table(2, 160);
    pulse_table(1, 160);
    EXPECT_EQ(pulse_table_builds(), builds + 3);
}

TEST(Speech, SpeakerLevelsFollowThePulses)
{
    std::vector<std::uint8_t> s = bytes({0, 0x7F, 0x80, 0x81, 0xC0, 0xFF});
    std::vector<std::uint8_t> l(s.size());
    speaker_levels(s.data(), static_cast<std::uint32_t>(s.size()), 160, l.data());
    const std::uint8_t* p = pulse_table(2, 160);
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(l[i], (p[s[i]] * 255 + 21) / 42) << i;
    EXPECT_EQ(l[2], 0x80); // silence stays silence
    EXPECT_LT(l[0], 10);
    EXPECT_GT(l[5], 245);
}

// The writes of a playback on a port.
struct port_log {
    std::vector<std::pair<unsigned, int>> writes;
    static void out(void* c, unsigned port, std::uint8_t v) { static_cast<port_log*>(c)->writes.push_back({port, v}); }
};

TEST(Speech, PortsAreSetUpWrittenAndClosed)
{
    constexpr std::uint16_t printers[3] = {0x378, 0, 0x278};
    std::vector<std::uint8_t> s = bytes({0x10, 0x80, 0xF0});
    using log = std::vector<std::pair<unsigned, int>>;
    struct row {
        int device;
        int code;
        log writes;
    } rows[] = {
        {0, speech_played, {{0x22D, 0x2F}, {0x22F, 0x10}, {0x22F, 0x80}, {0x22F, 0xF0}}},
        {3, speech_played, {{0x2CD, 0xCF}, {0x2CF, 0x10}, {0x2CF, 0x80}, {0x2CF, 0xF0}}},
        {4,
         speech_played,
         {{0x378, 0x80}, {0x37A, 4}, {0x37A, 4}, {0x378, 0x10}, {0x378, 0x80}, {0x378, 0xF0}, {0x37A, 0x0C}}},
        {5, speech_no_device, {}},
        {6,
         speech_played,
         {{0x278, 0x80}, {0x27A, 4}, {0x27A, 4}, {0x278, 0x10}, {0x278, 0x80}, {0x278, 0xF0}, {0x27A, 0x0C}}},
        {7, speech_played, {{7, 0x10}, {7, 0x80}, {7, 0xF0}}},
        {9, speech_played, {{9, 0x10}, {9, 0x80}, {9, 0xF0}}},
        {0x330, speech_played, {{0x330, 0x10}, {0x330, 0x80}, {0x330, 0xF0}}},
    };
    for (const row& w : rows) {
        port_log l;
        EXPECT_EQ(play_on_port(w.device, s.data(), 3, 0, printers, port_log::out, &l), w.code) << w.device;
        EXPECT_EQ(l.writes, w.writes) << w.device;
    }
}

TEST(Speech, DeltaDecoding)
{
    // sample, what goes to the port; the previous sample starts at 0x80.
    struct row {
        int sample, out;
    } rows[] = {
        {0x80, 0x80}, // no change: the middle
        {0x90, 0x60}, // up by 16: v = 0x70
        {0x50, 0xFF}, // down by 64: v = 0xC0, the top
        {0x91, 0x00}, // up by 65: v = 0x3F, the bottom
        {0xD1, 0x00}, // up by 64: v = 0x40, the bottom still
        {0x92, 0xFE}, // down by 63: v = 0xBF
        {0x00, 0x00}, // down by 146: v wraps round to 0x12, the bottom
        {0xFF, 0x82}, // up by 255: v = (0x80 - 0xFF) & 0xFF = 0x81
    };
    std::uint8_t previous = 0x80;
    std::vector<std::uint8_t> in;
    std::vector<int> expected;
    for (const row& w : rows) {
        in.push_back(static_cast<std::uint8_t>(w.sample));
        expected.push_back(w.out);
    }
    std::vector<int> got;
    for (std::uint8_t s : in) got.push_back(delta_sample(s, previous));
    EXPECT_EQ(got, expected);
    // The port sees the same through play_on_port.
    constexpr std::uint16_t none[3] = {0, 0, 0};
    port_log l;
    ASSERT_EQ(play_on_port(7, in.data(), static_cast<std::uint32_t>(in.size()), 1, none, port_log::out, &l),
              speech_played);
    ASSERT_EQ(l.writes.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(l.writes[i].second, expected[i]) << i;
}

TEST(Speech, PortRates)
{
    struct row {
        int rate, clamped;
    } rows[] = {{0, 132}, {1, 1}, {160, 160}, {229, 229}, {230, 229}, {255, 229}};
    for (const row& w : rows) EXPECT_EQ(polled_rate(w.rate), w.clamped) << w.rate;
    EXPECT_NEAR(port_sample_rate(160), 1193182.0 / 96, 1e-6); // about 12430 a second
}

class Player : public ::testing::Test {
protected:
    void SetUp() override { m = &harness::local_machine(); }
    // What the player gave the machine's sample stream last.
    std::vector<std::uint8_t> stream() const
    {
        std::vector<std::uint8_t> out;
        for (std::uint64_t i = m->samples_stream_first.load(); i < m->samples_written.load(); ++i)
            out.push_back(m->samples[i % pc::sample_ring_size]);
        return out;
    }
    double rate() const { return m->sample_rate_milli.load() / 1000.0; }
    pc::machine* m = nullptr;
};

TEST_F(Player, ResultCodesAndTheStreams)
{
    std::vector<std::uint8_t> s = bytes({0x80, 0x00, 0xFF, 0x80});
    std::int64_t before = m->clock_us.load();
    EXPECT_EQ(play_speech(s.data(), 4, 160, speaker_device, 0), speech_played);
    std::vector<std::uint8_t> levels(4);
    speaker_levels(s.data(), 4, 160, levels.data());
    EXPECT_EQ(stream(), levels);
    EXPECT_NEAR(rate(), 1193182.0 / 94, 0.001);
    EXPECT_NEAR(m->clock_us.load() - before, 4 * 1e6 * 94 / 1193182, 2); // it returns when played
    // Above 229 the speaker plays as at 229.
    EXPECT_EQ(play_speech(s.data(), 4, 255, speaker_device, 0), speech_played);
    EXPECT_NEAR(rate(), 1193182.0 / 26, 0.001);

    // A port: the samples as they are (or delta decoded), at 256 - r ticks each.
    EXPECT_EQ(play_speech(s.data(), 4, 240, 0, 0), speech_played);
    EXPECT_EQ(stream(), s);
    EXPECT_NEAR(rate(), 1193182.0 / 27, 0.001);
    std::vector<std::uint8_t> h = with_header(8, 0, 4);
    EXPECT_EQ(play_speech(h.data(), static_cast<std::uint32_t>(h.size()), 0, 7, 1), speech_played);
    std::uint8_t previous = 0x80;
    std::vector<std::uint8_t> decoded;
    for (std::size_t i = 16; i < h.size(); ++i) decoded.push_back(delta_sample(h[i], previous));
    EXPECT_EQ(stream(), decoded);
    EXPECT_NEAR(rate(), 1193182.0 / 124, 0.001);

    std::uint64_t written = m->samples_written.load();
    EXPECT_EQ(play_speech(s.data(), 0, 160, speaker_device, 0), speech_nothing);
    h = with_header(9, 0, 4);
    EXPECT_EQ(play_speech(h.data(), static_cast<std::uint32_t>(h.size()), 0, speaker_device, 0), speech_bad_format);
    // This machine's BIOS lists no printer port.
    for (int device : {4, 5, 6}) EXPECT_EQ(play_speech(s.data(), 4, 160, device, 0), speech_no_device) << device;
    speaker_playing = 1;
    EXPECT_EQ(play_speech(s.data(), 4, 160, speaker_device, 0), speech_busy);
    speaker_playing = 0;
    EXPECT_EQ(m->samples_written.load(), written); // none of these played anything
}

TEST_F(Player, TheGreetingAndItsMissingFile)
{
    play_greeting();
    std::string greeting = harness::read_file("speech.dat");
    ASSERT_EQ(greeting.size(), 17915u);
    EXPECT_EQ(stream().size(), 17915u);
    EXPECT_NEAR(rate(), 1193182.0 / 94, 0.001);
    std::remove("speech.dat");
    std::uint64_t written = m->samples_written.load();
    pc::textmode(pc::C80);
    play_greeting();
    EXPECT_EQ(m->samples_written.load(), written);
    std::string line;
    for (const pc::text_cell& c : m->text[0]) line += static_cast<char>(c.ch);
    EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), "ERROR : speech.dat not found.");
}

} // namespace
