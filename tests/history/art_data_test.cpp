// "horse.img", the figures' recipes and the region map's generated source come out of their
// generators byte for byte as committed, and every marker point of the
// lessons lies on the place it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/inputs.h"
#include "tools/history_art/figures.h"
#include "tools/history_art/horse.h"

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
    expect_regenerated(std::string("'") + HORSE_TOOL + "' '" + TELLORA_SOURCE_DIR + "/tools/history_art/horse.txt' '" +
                           (out / "horse.img").string() + "'",
                       out / "horse.img", "data/horse.img");
    EXPECT_EQ(harness::read_file((out / "horse.img").string()).size(), 33088u);
    fs::remove_all(out);
}

TEST(HistoryArt, FigureRecipesRegenerateByteForByte)
{
    const fs::path out = scratch("figures");
    expect_regenerated(std::string("'") + FIGURE_TOOL + "' '" + TELLORA_SOURCE_DIR +
                           "/tools/history_art/figures.txt' '" + (out / "figure_data.cpp").string() + "'",
                       out / "figure_data.cpp", "history/figure_data.cpp");
    fs::remove_all(out);
}

// A fault in the figure file names its line and what is wrong there.
TEST(HistoryArt, FigureFileFaultsNameTheirLine)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"figure 0\nview 1 2 1.5\n", "figures.txt:2: a value is missing"},
        {"figure 4\n", "figures.txt:1: figures are numbered 0 to 3"},
        {"figure 0\n# a comment\ncolour mauve\n", "figures.txt:3: no colour \"mauve\""},
        {"figure 0\noutline\n  stroke curve 1 2 3 4 5 6 7 8 9 closed 1\nend\n",
         "figures.txt:3: \"closed\" ends a stroke"},
        {"figure 0\noutline\n  stroke points 1 2 3 4\n", "figures.txt:2: an outline without its end"},
        {"figure 0\nfill 10 20 red solid white blue\n", "figures.txt:2: more values than \"fill\" takes"},
        {"figure 0\nview 1 x 1 1\n", "figures.txt:2: \"x\" is not a number"},
        {"pieces 0 0 10 10\n", "figures.txt:1: pieces before a figure"},
        {"shade 1 2\n", "figures.txt:1: no command \"shade\""},
    };
    for (const auto& c : cases) {
        std::string message;
        try {
            art::build_figures(c.text, "figures.txt");
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message) << c.text;
    }
}

// So does a fault in the horse's model file.
TEST(HistoryArt, HorseModelFaultsNameTheirLine)
{
    const std::string model = harness::read_file(std::string(TELLORA_SOURCE_DIR) + "/tools/history_art/horse.txt");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string m = model;
        m.replace(m.find(from), from.size(), to);
        return m;
    };
    auto line_of = [&](const std::string& text) {
        return std::to_string(1 + std::count(model.begin(), model.begin() + model.find(text) + 1, '\n'));
    };
    const struct {
        std::string text, message;
    } cases[] = {
        {replaced("\nbarrel 0 0 20.5 9.5 -0.03", "\nbarrel 0 0 20.5 9.5"),
         "horse.txt:" + line_of("\nbarrel") + ": barrel has 5 numbers, not 4"},
        {replaced("\nstance 0.30", "\nstance 0.3O"), "horse.txt:" + line_of("\nstance") + ": \"0.3O\" is not a number"},
        {replaced("\nshadow", "\nshade"), "horse.txt:" + line_of("\nshadow") + ": no row \"shade\""},
        {replaced("\nrein 1 37.5 -9 0 6 -10 0.45 0.45", ""), "horse.txt: no row rein"},
        {replaced("\nleg left_hind", "\n# leg left_hind"), "horse.txt: four legs are needed, not 3"},
    };
    EXPECT_NO_THROW(art::read_horse_model(model, "horse.txt"));
    for (const auto& c : cases) {
        std::string message;
        try {
            art::read_horse_model(c.text, "horse.txt");
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message);
    }
}

TEST(HistoryArt, RegionMapRegeneratesByteForByte)
{
    const fs::path tool = fs::path(TELLORA_SOURCE_DIR) / "tools/map";
    if (!node_ready(tool)) GTEST_SKIP() << "node or the npm modules of tools/map are missing (npm ci in tools/map)";
    if (std::string differ = harness::inputs_differ("tools/map/inputs.sha256"); !differ.empty()) FAIL() << differ;
    const fs::path out = scratch("history-map");
    expect_regenerated("node '" + (tool / "history_map.js").string() + "' --out '" + out.string() + "' 2>/dev/null",
                       out / "pictures/region_map_data.cpp", "pictures/region_map_data.cpp");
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
