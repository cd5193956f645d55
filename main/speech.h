// The speech player: digitized sound (unsigned 8-bit samples, 0x80 silence)
// on the PC speaker by pulse-width modulation, or on an 8-bit output port.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tellora {

// Result codes of play_speech.
constexpr int speech_played = 0;
constexpr int speech_no_device = 1000;  // a printer port that the BIOS does not know
constexpr int speech_nothing = 1001;    // no samples
constexpr int speech_bad_format = 1002; // a header whose format byte is not 8
constexpr int speech_busy = 1003;       // a speaker playback is running already

constexpr int speaker_device = 8;

// The optional sample header: signature, format byte, rate value.
constexpr std::uint8_t sample_signature[8] = {0xFF, 0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA};
constexpr std::uint32_t header_size = 16;
constexpr int header_format_at = 8;
constexpr int header_rate_at = 9;
constexpr int sample_format = 8;
constexpr int default_rate = 132;
constexpr int highest_rate = 229;

// Where the samples of a block start, how many there are, and the rate
// value they play at. Returns speech_played, speech_nothing or
// speech_bad_format.
struct sample_run {
    const std::uint8_t* first = nullptr;
    std::uint32_t count = 0;
    int rate = 0;
};
int find_samples(const std::uint8_t* data, std::uint32_t length, int rate, sample_run& run);

// --- the speaker ------------------------------------------------------------
// The loudness curve: 128 fractions of 65536 that rise smoothly and
// monotonically from 33196 to 65511.
extern const std::array<std::uint16_t, 128> loudness_curve;

int speaker_divider(int rate);
// Timer ticks between two interrupts; a sample lasts divider x sub-period.
int speaker_sub_period(int rate);
// Samples per second on the speaker.
double speaker_sample_rate(int rate);
// The speaker's on-time in timer ticks for every sample value, for the
// divider and rate value given (built again only when one of them changed).
const std::uint8_t* pulse_table(int divider, int rate);
// How often pulse_table built its table (the cache's witness).
int pulse_table_builds();
// The loudness the speaker gives each sample: its pulse, scaled so that the
// longest possible pulse (sub-period - 5 ticks) is 255.
void speaker_levels(const std::uint8_t* samples, std::uint32_t count, int rate, std::uint8_t* levels);

// --- the polled ports ---------------------------------------------------------
// Rate value on a port: 0 is 132, and values above 229 are 229.
int polled_rate(int rate);
// Samples per second on a port: one every 256 - rate timer ticks.
double port_sample_rate(int rate);

// Receives every byte the player writes to an I/O port.
using port_writer = void (*)(void* context, unsigned port, std::uint8_t value);

// The delta decoding of the ports: the change from the previous sample
// (which starts at 0x80) as a level.
std::uint8_t delta_sample(std::uint8_t sample, std::uint8_t& previous);

// Plays samples on device 0..7 or 9 upward, writing to the ports through
// `out`: set-up, one write per sample, the end. printer_ports is the BIOS
// table of the three printer ports (0 = none). Returns speech_played or
// speech_no_device.
int play_on_port(int device, const std::uint8_t* samples, std::uint32_t count, int delta,
                 const std::uint16_t printer_ports[3], port_writer out, void* context);

// --- the player -----------------------------------------------------------------
// True while a speaker playback runs.
extern int speaker_playing;

int play_speech(const std::uint8_t* data, std::uint32_t length, int rate, int device, int delta);

// Plays "speech.dat" on the speaker at rate value 160; reports its own
// failures at the text cursor.
void play_greeting();

} // namespace tellora
