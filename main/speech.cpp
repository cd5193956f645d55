#include "main/speech.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/speaker.h"

namespace tellora {

int speaker_playing = 0;

namespace {

// --- the loudness curve -------------------------------------------------------
// A monotone cubic (Fritsch-Carlson) through the curve's fixed points; it is
// smooth, never overshoots and flattens out at 65511.
constexpr int curve_points = 5;
constexpr double curve_k[curve_points] = {0, 10, 32, 64, 127};
constexpr double curve_c[curve_points] = {33196, 41445 /* 0.6324 */, 53084 /* 0.8100 */, 61060 /* 0.9317 */, 65511};

constexpr double abs_of(double v) { return v < 0 ? -v : v; }
constexpr bool same_sign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

constexpr std::array<double, curve_points> curve_slopes()
{
    std::array<double, curve_points - 1> h{}, d{};
    for (int i = 0; i < curve_points - 1; ++i) {
        h[i] = curve_k[i + 1] - curve_k[i];
        d[i] = (curve_c[i + 1] - curve_c[i]) / h[i];
    }
    std::array<double, curve_points> m{};
    for (int i = 1; i < curve_points - 1; ++i) {
        if (!same_sign(d[i - 1], d[i])) continue;
        double w1 = 2 * h[i] + h[i - 1], w2 = h[i] + 2 * h[i - 1];
        m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
    }
    auto end_slope = [](double h0, double h1, double d0, double d1) {
        double s = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
        if (!same_sign(s, d0)) return 0.0;
        if (!same_sign(d0, d1) && abs_of(s) > abs_of(3 * d0)) return 3 * d0;
        return s;
    };
    m[0] = end_slope(h[0], h[1], d[0], d[1]);
    int n = curve_points - 1;
    m[n] = end_slope(h[n - 1], h[n - 2], d[n - 1], d[n - 2]);
    return m;
}

constexpr std::array<std::uint16_t, 128> make_loudness_curve()
{
    std::array<double, curve_points> m = curve_slopes();
    std::array<std::uint16_t, 128> c{};
    for (int k = 0; k < 128; ++k) {
        int i = 0;
        while (i < curve_points - 2 && k > curve_k[i + 1]) ++i;
        double h = curve_k[i + 1] - curve_k[i];
        double t = (k - curve_k[i]) / h;
        double t2 = t * t, t3 = t2 * t;
        double v = (2 * t3 - 3 * t2 + 1) * curve_c[i] + (t3 - 2 * t2 + t) * h * m[i] +
                   (-2 * t3 + 3 * t2) * curve_c[i + 1] + (t3 - t2) * h * m[i + 1];
        c[k] = static_cast<std::uint16_t>(v + 0.5);
    }
    return c;
}

constexpr std::array<std::uint16_t, 128> curve = make_loudness_curve();
static_assert(curve[0] == 33196 && curve[10] == 41445 && curve[32] == 53084 && curve[64] == 61060 &&
              curve[127] == 65511);

// --- the player's state -------------------------------------------------------
std::uint8_t pulse[256];
int pulse_divider = -1; // what the table was built for
int pulse_rate = -1;
int builds = 0;

// This machine's BIOS knows no printer port.
constexpr std::uint16_t bios_printer_ports[3] = {0, 0, 0};

// Ports of the numbered devices 0 to 3.
constexpr unsigned numbered_ports[4] = {0x22F, 0x24F, 0x28F, 0x2CF};
constexpr int first_printer_device = 4;
constexpr int last_printer_device = 6;

// Collects what the player writes to the output port as the sample stream.
struct port_capture {
    unsigned port;
    std::vector<std::uint8_t> samples;
};

void capture_write(void* context, unsigned port, std::uint8_t value)
{
    auto* c = static_cast<port_capture*>(context);
    if (port == c->port) c->samples.push_back(value);
}

// The output port of a device: its data port, the control port of a
// printer (0 otherwise); false for a printer port the BIOS does not have.
bool device_ports(int device, const std::uint16_t printer_ports[3], unsigned& data, unsigned& control)
{
    control = 0;
    if (device >= 0 && device <= 3) {
        data = numbered_ports[device];
        return true;
    }
    if (device >= first_printer_device && device <= last_printer_device) {
        data = printer_ports[device - first_printer_device];
        control = data + 2;
        return data != 0;
    }
    data = static_cast<unsigned>(device);
    return true;
}

} // namespace

const std::array<std::uint16_t, 128> loudness_curve = curve;

int find_samples(const std::uint8_t* data, std::uint32_t length, int rate, sample_run& run)
{
    bool header =
        length >= sizeof sample_signature && std::memcmp(data, sample_signature, sizeof sample_signature) == 0;
    if (header) {
        if (length < header_size + 1) return speech_nothing;
        if (data[header_format_at] != sample_format) return speech_bad_format;
        run.rate = rate != 0 ? rate : data[header_rate_at] != 0 ? data[header_rate_at] : default_rate;
        run.first = data + header_size;
        run.count = length - header_size;
        return speech_played;
    }
    if (length == 0) return speech_nothing;
    run.rate = rate != 0 ? rate : default_rate;
    run.first = data;
    run.count = length;
    return speech_played;
}

int speaker_divider(int r)
{
    if (r <= 18) return 4;
    if (r <= 124) return 3;
    if (r <= 196) return 2;
    return 1;
}

int speaker_sub_period(int r) { return (255 - r) / speaker_divider(r); }

double speaker_sample_rate(int r) { return pc::pit_hz / (speaker_divider(r) * speaker_sub_period(r)); }

const std::uint8_t* pulse_table(int divider, int r)
{
    if (divider == pulse_divider && r == pulse_rate) return pulse;
    int w = speaker_sub_period(r) - 5;
    for (int j = 0; j < 128; ++j) {
        int h = static_cast<int>(static_cast<long>(w) * curve[127 - j] / 65536);
        pulse[255 - j] = static_cast<std::uint8_t>(h);
        pulse[j] = static_cast<std::uint8_t>(w - h);
    }
    pulse_divider = divider;
    pulse_rate = r;
    ++builds;
    return pulse;
}

int pulse_table_builds() { return builds; }

void speaker_levels(const std::uint8_t* samples, std::uint32_t count, int r, std::uint8_t* levels)
{
    const std::uint8_t* p = pulse_table(speaker_divider(r), r);
    int w = speaker_sub_period(r) - 5;
    for (std::uint32_t i = 0; i < count; ++i) levels[i] = static_cast<std::uint8_t>((p[samples[i]] * 255 + w / 2) / w);
}

int polled_rate(int r)
{
    if (r == 0) return default_rate;
    return r > highest_rate ? highest_rate : r;
}

double port_sample_rate(int r) { return pc::pit_hz / (256 - r); }

std::uint8_t delta_sample(std::uint8_t sample, std::uint8_t& previous)
{
    int v = (0x80 - (sample - previous)) & 0xFF;
    previous = sample;
    if (v <= 0x40) return 0;
    if (v >= 0xC0) return 255;
    return static_cast<std::uint8_t>(2 * v - 128);
}

int play_on_port(int device, const std::uint8_t* samples, std::uint32_t count, int delta,
                 const std::uint16_t printer_ports[3], port_writer out, void* context)
{
    unsigned data, control;
    if (!device_ports(device, printer_ports, data, control)) return speech_no_device;
    if (device >= 0 && device <= 3) out(context, data - 2, static_cast<std::uint8_t>(data & 0xFF));
    if (control) {
        out(context, data, 0x80);
        out(context, control, 4);
        out(context, control, 4);
    }
    std::uint8_t previous = 0x80;
    for (std::uint32_t i = 0; i < count; ++i)
        out(context, data, delta == 1 ? delta_sample(samples[i], previous) : samples[i]);
    if (control) out(context, control, 0x0C);
    return speech_played;
}

int play_speech(const std::uint8_t* data, std::uint32_t length, int rate, int device, int delta)
{
    rate &= 0xFF; // an 8-bit value
    sample_run run;
    if (int code = find_samples(data, length, rate, run); code != speech_played) return code;
    if (device == speaker_device) {
        if (speaker_playing) return speech_busy;
        // Above 229 the pulses would shrink to nothing (and the clock's
        // share of the interrupts divide by zero at 255).
        int r = run.rate > highest_rate ? highest_rate : run.rate;
        std::vector<std::uint8_t> levels(run.count);
        speaker_levels(run.first, run.count, r, levels.data());
        speaker_playing = 1;
        pc::play_samples(levels.data(), levels.size(), speaker_sample_rate(r));
        speaker_playing = 0;
        return speech_played;
    }
    int r = polled_rate(run.rate);
    unsigned data_port, control;
    if (!device_ports(device, bios_printer_ports, data_port, control)) return speech_no_device;
    port_capture capture{data_port, {}};
    capture.samples.reserve(run.count);
    int code = play_on_port(device, run.first, run.count, delta, bios_printer_ports, capture_write, &capture);
    if (code != speech_played) return code;
    // What went to the port before the first sample is the converter's
    // resting level, not sound.
    std::size_t skip = capture.samples.size() - run.count;
    pc::play_samples(capture.samples.data() + skip, run.count, port_sample_rate(r));
    return speech_played;
}

void play_greeting()
{
    constexpr unsigned paragraphs = 1188;
    constexpr unsigned most = 19000;
    void* block = nullptr;
    if (pc::allocmem(paragraphs, &block) != -1) {
        pc::printf("ERROR : Can't allocate memory)");
        return;
    }
    int handle = pc::dos_open("speech.dat", pc::O_RDONLY_DOS);
    if (handle < 0) {
        pc::printf("ERROR : %s not found.\n", "speech.dat");
        pc::freemem(block);
        return;
    }
    int n = pc::dos_read(handle, block, most);
    if (n < 0) n = 0;
    char more = 0;
    if (pc::dos_read(handle, &more, 1) > 0) {
        // Longer than the block: no greeting this file could hold.
        pc::printf("ERROR : %s is longer than %u bytes.\n", "speech.dat", most);
        pc::dos_close(handle);
        pc::freemem(block);
        return;
    }
    play_speech(static_cast<const std::uint8_t*>(block), static_cast<std::uint32_t>(n), 160, speaker_device, 0);
    pc::dos_close(handle);
    if (pc::freemem(block) != 0) pc::printf("ERROR : Cannot Free Memory!!\n");
}

} // namespace tellora
