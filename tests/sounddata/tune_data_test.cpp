#include "tools/music/tune_files.h"
#include "tools/music/tune_grammar.h"
#include "tools/music/tune_time.h"

#include "tests/sounddata/sound_files.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path data_dir = DATA_DIR;

// The tune a reader sees in stored bytes: up to the first zero byte.
std::string tune_in(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

// Countries whose record holds no tune: 11, and those for which no source of
// the melody was found; their menu entry sounds the bell.
bool without_tune(int country)
{
    for (int c : {1, 2, 5, 7, 9, 11, 21})
        if (c == country) return true;
    return false;
}

TEST(AnthemTunes, TwentyOneRecordsEmptyWhereNoMelodyWasFound)
{
    std::string bytes = sound_test::read_bytes(data_dir / "anthems.dat");
    EXPECT_EQ(bytes.find('\x1a'), std::string::npos);
    EXPECT_EQ(bytes.find("\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    std::vector<std::string> records;
    ASSERT_TRUE(sound_test::records_of(bytes, records));
    ASSERT_EQ(records.size(), 21u);
    for (int country = 1; country <= 21; ++country) {
        const std::string& record = records[country - 1];
        SCOPED_TRACE("record " + std::to_string(country));
        if (without_tune(country)) {
            EXPECT_EQ(record.size(), 0u);
            continue;
        }
        EXPECT_LE(record.size(), tunes::record_limit);
        std::string tune = tune_in(record);
        // At most a single terminating zero follows the tune.
        EXPECT_LE(record.size() - tune.size(), 1u);
        ASSERT_EQ(tunes::check_tune(tune).message, "");
        long ms = tunes::tune_duration_ms(tune);
        EXPECT_GE(ms, 8000);
        EXPECT_LE(ms, 30000);
    }
}

TEST(TuneTool, RegeneratesBothFilesByteForByte)
{
    std::filesystem::path out = sound_test::scratch_dir("tunes");
    std::string command = std::string("'") + TUNE_TOOL + "' '" + TUNE_SOURCES + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"intro.dat", "anthems.dat"}) {
        SCOPED_TRACE(name);
        std::string made = sound_test::read_bytes(out / name);
        EXPECT_FALSE(made.empty());
        EXPECT_EQ(made, sound_test::read_bytes(data_dir / name));
    }
    std::filesystem::remove_all(out);
}

} // namespace
