// "mapdataa", the generated seed source and the banner file "map.dat" come
// out of their tools byte for byte as committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/inputs.h"

namespace {

namespace fs = std::filesystem;

TEST(MapData, RegeneratesByteForByte)
{
    const fs::path src = TELLORA_SOURCE_DIR;
    const fs::path tool = src / "tools/map";
    if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    if (!fs::exists(tool / "node_modules/world-atlas") || !fs::exists(tool / "node_modules/topojson-client"))
        GTEST_SKIP() << "npm modules of tools/map are not installed (npm ci in tools/map)";
    if (std::string differ = harness::inputs_differ("tools/map/inputs.sha256"); !differ.empty()) FAIL() << differ;
    const fs::path out = fs::temp_directory_path() / ("tellora-map-" + std::to_string(::getpid()));
    fs::create_directories(out);
    const std::string cmd = "node '" + (tool / "build.js").string() + "' --out '" + out.string() + "' --banner '" +
                            (out / "banner.raw").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string encode = std::string("'") + BANNER_TOOL + "' '" + (out / "banner.raw").string() + "' '" +
                               (out / "data/map.dat").string() + "'";
    ASSERT_EQ(std::system(encode.c_str()), 0);
    for (const char* f : {"data/mapdataa", "geography/map_seeds.cpp", "data/map.dat"}) {
        std::string made = harness::read_file((out / f).string());
        std::string committed = harness::read_file((src / f).string());
        EXPECT_FALSE(made.empty()) << f;
        EXPECT_TRUE(made == committed) << f << " differs from what tools/map/build.js makes";
    }
    fs::remove_all(out);
}

} // namespace
