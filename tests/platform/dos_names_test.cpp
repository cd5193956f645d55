// The DOS names the programs start one another by, and the 16 places of the
// BIOS keyboard buffer.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "platform/keyboard.h"
#include "tests/harness/harness.h"

namespace fs = std::filesystem;

namespace {

TEST(ProgramFor, MapsDosNamesToThePrograms)
{
    fs::path dir = fs::temp_directory_path() / ("tellora-dos-names-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* p : {"tellora", "landex", "history", "examrun"}) {
        harness::write_file((dir / p).string(), "#!/bin/sh\n");
        ::chmod((dir / p).c_str(), 0755);
    }
    harness::write_file((dir / "notes").string(), "not a program");
    const std::string d = dir.string();
    struct row {
        const char* dos_name;
        std::string program;
    };
    const row rows[] = {
        {"tellora.exe", d + "/tellora"},
        {"landex.ovl", d + "/landex"},
        {"LANDEX.OVL", d + "/landex"},
        {"History.Ovl", d + "/history"},
        {"examrun", d + "/examrun"},
        {"C:\\SUITE\\EXAMRUN.OVL", d + "/examrun"},
        {"elsewhere/landex.ovl", d + "/landex"},
        {"notes.txt", ""},   // there, but not a program
        {"missing.ovl", ""}, // not there
        {".ovl", ""},        // a name that is all extension
        {"", ""},
        {"/bin/sh", "/bin/sh"}, // not one of ours: as given
    };
    for (const row& r : rows) EXPECT_EQ(pc::program_for(r.dos_name, d), r.program) << '"' << r.dos_name << '"';
    fs::remove_all(dir);
}

TEST(KeyBuffer, HoldsSixteenKeystrokesInOrderAndDropsTheRest)
{
    pc::machine& m = harness::local_machine();
    struct row {
        int typed; // keystrokes stored one after the other
        int kept;  // how many the buffer holds
    };
    const row rows[] = {{0, 0}, {1, 1}, {15, 15}, {16, 16}, {17, 16}, {40, 16}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.typed) + " typed");
        pc::clear_keys(m);
        int stored = 0;
        for (int i = 0; i < r.typed; ++i) {
            bool ok = pc::store_key(m, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>('a' + i % 26));
            EXPECT_EQ(ok, i < 16) << "keystroke " << i;
            stored += ok;
        }
        EXPECT_EQ(stored, r.kept);
        pc::keystroke k{};
        for (int i = 0; i < r.kept; ++i) {
            ASSERT_TRUE(pc::take_key(m, k));
            EXPECT_EQ(k.scan, i) << "keystrokes come out in the order typed";
        }
        EXPECT_FALSE(pc::take_key(m, k));
    }
    // Around the end of the ring: taking one makes room for one.
    pc::clear_keys(m);
    for (int i = 0; i < 16; ++i) pc::store_key(m, static_cast<std::uint8_t>(i), 0);
    pc::keystroke k{};
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(pc::take_key(m, k));
        EXPECT_EQ(k.scan, round % 256);
        EXPECT_TRUE(pc::store_key(m, static_cast<std::uint8_t>(16 + round), 0));
        EXPECT_FALSE(pc::store_key(m, 0xFF, 0));
    }
    EXPECT_EQ(pc::bios_store_key(1, 27), 1) << "service 5 reports a full buffer";
}

} // namespace
