// The four outline pictures: made again byte for byte by their generator,
// within the readers' 500 bytes, their fill seeds inside closed areas, and a
// missing picture ending the program with its name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "geography/chart.h"
#include "geography/facts.h"
#include "geography/flag_screen.h"
#include "platform/graphics.h"
#include "tests/geography/landex_screens.h"
#include "tests/harness/inputs.h"
#include "toolkit/outline.h"

using namespace landex_test;

namespace {

namespace fs = std::filesystem;

const char* const picture_names[] = {"quesmark.dat", "tree.dat", "dollar.dat", "saudi.dat"};

#ifdef PICTURE_TOOL
TEST(Pictures, TheGeneratorMakesThemAgainByteForByte)
{
    if (std::string differ = harness::inputs_differ("tools/pictures/inputs.sha256"); !differ.empty()) FAIL() << differ;
    fs::path out = fs::temp_directory_path() / ("landex-pictures-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    std::string command = std::string("'") + PICTURE_TOOL + "' '" + harness::source_data_dir() +
                          "/../tools/pictures/pictures.txt' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : picture_names) {
        std::string made = harness::read_file((out / name).string());
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_EQ(made, harness::read_file(harness::source_data_dir() + "/" + name)) << name;
    }
    fs::remove_all(out);
}
#endif

TEST(Pictures, FitTheReadersBufferAndStartWithAMove)
{
    for (const char* name : picture_names) {
        std::string bytes = harness::read_file(harness::source_data_dir() + "/" + name);
        ASSERT_GE(bytes.size(), 4u) << name;
        EXPECT_LE(bytes.size(), 500u) << name;
        EXPECT_EQ(bytes.size() % 4, 0u) << name;
        auto value = [&](std::size_t i) {
            return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                             static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
        };
        EXPECT_LT(value(0), 0) << name;
        EXPECT_LT(value(1), 0) << name;
    }
}

TEST(Pictures, EveryFillSeedLiesInAClosedArea)
{
    struct seed {
        int x, y;
    };
    struct row {
        const char* name;
        float scale_x, scale_y;
        int origin_x, origin_y;
        std::vector<seed> seeds;
    } rows[] = {
        {"quesmark.dat", 2.6f, 1.9f, 50, 25, {{30, 15}, {30, 70}}},
        {"tree.dat", 1.3f, 0.8f, 50, 25, {{80, 40}, {70, 130}}},
        {"dollar.dat", 2.5f, 2.0f, 220, 30, {{40, 20}, {40, 7}, {40, 35}, {40, 53}, {40, 72}}},
    };
    for (const row& w : rows) {
        for (const seed& s : w.seeds) {
            local_screen();
            toolkit::outline_scale_x = w.scale_x;
            toolkit::outline_scale_y = w.scale_y;
            toolkit::outline_origin_x = static_cast<std::int16_t>(w.origin_x);
            toolkit::outline_origin_y = static_cast<std::int16_t>(w.origin_y);
            pc::setcolor(15);
            toolkit::load_outline(w.name, {0, 0, 639, 349});
            int x = toolkit::scaled_x(s.x), y = toolkit::scaled_y(s.y);
            EXPECT_EQ(pc::getpixel(x, y), 0u) << w.name << " seed " << s.x << "," << s.y << " on a line";
            toolkit::fill_outline(s.x, s.y, 4, 15, pc::SOLID_FILL);
            // A fill that leaks reaches the corners of the screen.
            EXPECT_EQ(pc::getpixel(x, y), 4u) << w.name;
            EXPECT_EQ(pc::getpixel(0, 0), 0u) << w.name << " seed " << s.x << "," << s.y;
            EXPECT_EQ(pc::getpixel(639, 349), 0u) << w.name << " seed " << s.x << "," << s.y;
        }
    }
}

// A damaged picture is reported as a missing one is: the same text screen
// and exit code, before a line of it is drawn.
TEST(Pictures, AMissingOrDamagedPictureEndsTheProgramWithItsName)
{
    std::vector<std::string> rates = {"key Down", "key Down", "key Down", "key Enter", "wait 1000"};
    for (const std::string& k : choose_country(1)) rates.push_back(k);
    for (const std::string& k : choose_country(2)) rates.push_back(k);
    struct row {
        const char* name;
        std::vector<std::string> keys;
    } rows[] = {
        {"quesmark.dat", open_country_entry(1, 0)},
        {"tree.dat", open_country_entry(1, 2)},
        {"saudi.dat", open_country_entry(10, 3)},
        {"dollar.dat", rates},
    };
    auto value_set = [](std::string bytes, std::size_t word, std::int16_t v) {
        bytes[2 * word] = static_cast<char>(v & 0xff);
        bytes[2 * word + 1] = static_cast<char>((v >> 8) & 0xff);
        return bytes;
    };
    for (const row& w : rows) {
        harness::options o = landex_options();
        o.remove.push_back(w.name);
        harness::run r("landex", {}, o);
        r.step(w.keys);
        EXPECT_EQ(r.exit_code(), 2) << w.name;
        std::string expected = std::string("An error occurred while opening \"") + w.name + "\"";
        const std::string missing = r.text_screen();
        EXPECT_NE(missing.find(expected), std::string::npos) << missing;

        const std::string good = harness::read_file(harness::source_data_dir() + "/" + w.name);
        const std::size_t points = good.size() / 4;
        struct damage {
            const char* what;
            std::string bytes;
        } damages[] = {
            {"a point flung far off", value_set(good, 2 * (points / 2), 3000)},
            {"a point off its place", value_set(good, 2 * (points / 2) + 1, 400)},
            {"zeros", std::string(good.size(), '\0')},
            {"every byte 0xFF: moves only", std::string(good.size(), '\xff')},
            {"cut inside a point", good.substr(0, good.size() - 2)},
            {"empty", ""},
            {"a first point that draws", value_set(good, 0, 5)},
            {"a last point that moves", value_set(value_set(good, 2 * points - 2, -5), 2 * points - 1, -5)},
        };
        for (const damage& d : damages) {
            harness::options od = landex_options();
            od.files[w.name] = d.bytes;
            harness::run rd("landex", {}, od);
            rd.step(w.keys);
            EXPECT_EQ(rd.exit_code(), 2) << w.name << ": " << d.what;
            EXPECT_EQ(rd.text_screen(), missing) << w.name << ": " << d.what;
        }
    }
}

TEST(Screens, ACountryOutsideTheTablesIsRefused)
{
    local_screen();
    pc::setfillstyle(pc::SOLID_FILL, 5);
    pc::bar(0, 0, 639, 349);
    std::vector<std::uint8_t> before = local_pixels(0, 0, 639, 349);
    for (int c : {0, 22, -1, 128}) {
        // Each would wait for a key on its screen; refused, each returns at once.
        geography::show_general_sheet(c);
        geography::show_resources_sheet(c);
        geography::show_chart_sheet(c);
        geography::show_flag(c);
        EXPECT_EQ(local_pixels(0, 0, 639, 349), before) << c;
    }
}

} // namespace
