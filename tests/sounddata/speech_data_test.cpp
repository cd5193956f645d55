#include "tests/harness/inputs.h"
#include "tests/sounddata/sound_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

const std::filesystem::path data_dir = DATA_DIR;

// Samples per second of rate value 160 on the speaker: 94 timer ticks each.
constexpr double speaker_rate = 1193182.0 / 94.0;

std::uint32_t le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Sample rate and sample count of a 16-bit mono PCM WAV file.
bool wav_shape(const std::string& wav, std::uint32_t& rate, std::uint32_t& samples)
{
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0) return false;
    std::size_t at = 12;
    rate = 0;
    while (at + 8 <= wav.size()) {
        std::string id = wav.substr(at, 4);
        std::uint32_t size = le32(wav, at + 4);
        if (id == "fmt ") rate = le32(wav, at + 12);
        if (id == "data") {
            samples = size / 2;
            return rate != 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

TEST(SpeechData, IsLoudUnclippedTrimmedAndFitsTheBlock)
{
    std::string bytes = sound_test::read_bytes(data_dir / "speech.dat");
    ASSERT_LE(bytes.size(), 19000u);
    // More than a second of speech at the speaker's rate.
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(speaker_rate));
    // No sample header: the player takes every byte as a sample.
    EXPECT_NE(bytes.compare(0, 8, "\xff\x55\xff\xaa\xff\x55\xff\xaa"), 0);

    int peak = 0, lowest = 255, highest = 0;
    for (unsigned char sample : bytes) {
        peak = std::max(peak, std::abs(sample - 0x80));
        lowest = std::min<int>(lowest, sample);
        highest = std::max<int>(highest, sample);
    }
    EXPECT_GE(peak, 110) << "too quiet";
    EXPECT_GT(lowest, 0) << "clipped";
    EXPECT_LT(highest, 255) << "clipped";

    // Sound starts and ends within 30 ms of either end.
    const std::size_t edge = static_cast<std::size_t>(0.03 * speaker_rate);
    auto loud = [](unsigned char s) { return std::abs(s - 0x80) >= 8; };
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.begin() + edge, loud));
    EXPECT_TRUE(std::any_of(bytes.end() - edge, bytes.end(), loud));
}

TEST(SpeechTool, RegeneratesTheGreetingAtTheSpeakersRate)
{
    if (!sound_test::command_exists("espeak-ng") || !sound_test::command_exists("sox"))
        GTEST_SKIP() << "espeak-ng or sox is not installed";
    if (std::string differ = harness::inputs_differ("tools/speech/inputs.sha256"); !differ.empty()) FAIL() << differ;
    std::filesystem::path out = sound_test::scratch_dir("speech");
    std::string command =
        std::string("'") + SPEECH_TOOL + "' '" + (out / "speech.dat").string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string made = sound_test::read_bytes(out / "speech.dat");
    EXPECT_EQ(made, sound_test::read_bytes(data_dir / "speech.dat"));

    // The trimmed voice, resampled to 1193182 / 94 Hz, gives as many samples
    // as its length at that rate.
    std::uint32_t rate = 0, samples = 0;
    ASSERT_TRUE(wav_shape(sound_test::read_bytes(out / "trimmed.wav"), rate, samples));
    double expected = samples * speaker_rate / rate;
    EXPECT_NEAR(static_cast<double>(made.size()), expected, 2.0);
    std::filesystem::remove_all(out);
}

} // namespace
