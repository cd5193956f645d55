// "horse.img", the figures' recipes and the region map's generated source come out of their
// generators byte for byte as committed, and every marker point of the
// lessons lies on the place it names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/inputs.h"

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

// Runs a generator that writes `made`, and compares it with the committed
// file of the repository.
void expect_regenerated(const std::string& cmd, const fs::path& made, const std::string& committed)
{
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string now = harness::read_file(made.string());
    EXPECT_FALSE(now.empty());
    EXPECT_TRUE(now == harness::read_file((fs::path(TELLORA_SOURCE_DIR) / committed).string()))
        << committed << " differs from what its generator makes";
}

TEST(HistoryArt, HorseFileRegeneratesByteForByte)
{
    const fs::path out = scratch("horse");
    expect_regenerated(std::string("'") + HORSE_TOOL + "' '" + (out / "horse.img").string() + "'", out / "horse.img",
                       "data/horse.img");
    EXPECT_EQ(harness::read_file((out / "horse.img").string()).size(), 33088u);
    fs::remove_all(out);
}

TEST(HistoryArt, FigureRecipesRegenerateByteForByte)
{
    const fs::path out = scratch("figures");
    expect_regenerated(std::string("'") + FIGURE_TOOL + "' '" + (out / "figure_data.cpp").string() + "'",
                       out / "figure_data.cpp", "history/figure_data.cpp");
    fs::remove_all(out);
}

TEST(HistoryArt, RegionMapRegeneratesByteForByte)
{
    const fs::path tool = fs::path(TELLORA_SOURCE_DIR) / "tools/map";
    if (!node_ready(tool)) GTEST_SKIP() << "node or the npm modules of tools/map are missing (npm ci in tools/map)";
    if (std::string differ = harness::inputs_differ("tools/map/inputs.sha256"); !differ.empty()) FAIL() << differ;
    const fs::path out = scratch("history-map");
    expect_regenerated("node '" + (tool / "history_map.js").string() + "' --out '" + out.string() + "' 2>/dev/null",
                       out / "history/region_map_data.cpp", "history/region_map_data.cpp");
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
