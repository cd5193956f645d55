// "horse.img" and the region map's generated source come out of their
// generators byte for byte as committed, and every marker point of the
// lessons lies on the place it names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

bool node_ready(const fs::path& tool)
{
    return std::system("command -v node >/dev/null 2>&1") == 0 && fs::exists(tool / "node_modules/world-atlas") &&
           fs::exists(tool / "node_modules/topojson-client");
}

fs::path scratch(const std::string& name)
{
    fs::path out = fs::temp_directory_path() / ("tellora-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(out);
    return out;
}

TEST(HistoryArt, HorseFileRegeneratesByteForByte)
{
    const fs::path out = scratch("horse");
    const std::string cmd = std::string("'") + HORSE_TOOL + "' '" + (out / "horse.img").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string made = harness::read_file((out / "horse.img").string());
    std::string committed = harness::read_file(std::string(TELLORA_SOURCE_DIR) + "/data/horse.img");
    EXPECT_EQ(made.size(), 33088u);
    EXPECT_TRUE(made == committed) << "data/horse.img differs from what horse-tool makes";
    fs::remove_all(out);
}

TEST(HistoryArt, RegionMapRegeneratesByteForByte)
{
    const fs::path tool = fs::path(TELLORA_SOURCE_DIR) / "tools/map";
    if (!node_ready(tool)) GTEST_SKIP() << "node or the npm modules of tools/map are missing (npm ci in tools/map)";
    const fs::path out = scratch("history-map");
    const std::string cmd =
        "node '" + (tool / "history_map.js").string() + "' --out '" + out.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const char* f = "history/region_map_data.cpp";
    std::string made = harness::read_file((out / f).string());
    std::string committed = harness::read_file((fs::path(TELLORA_SOURCE_DIR) / f).string());
    EXPECT_FALSE(made.empty());
    EXPECT_TRUE(made == committed) << f << " differs from what tools/map/history_map.js makes";
    fs::remove_all(out);
}

// The map's projection takes each marker point to a longitude and latitude
// within a degree of its place (or inside the land it names).
TEST(HistoryArt, EveryMarkerLiesOnItsPlace)
{
    const fs::path tool = fs::path(TELLORA_SOURCE_DIR) / "tools/map";
    if (!node_ready(tool)) GTEST_SKIP() << "node or the npm modules of tools/map are missing (npm ci in tools/map)";
    const std::string cmd = "node '" + (tool / "history_map.js").string() + "' --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

} // namespace
