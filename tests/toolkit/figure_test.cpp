// Outline figures, flag panels, stripes and the file error exit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "tests/harness/harness.h"
#include "tests/harness/suite.h"
#include "toolkit/flags.h"
#include "toolkit/menu.h"
#include "toolkit/outline.h"

using namespace toolkit;

namespace {

class Figures : public ::testing::Test {
protected:
    void SetUp() override { harness::local_screen(); }
};

TEST_F(Figures, ScaledPointsUseThirtyTwoBitScales)
{
    outline_origin_x = 210;
    outline_origin_y = 100;
    outline_scale_x = outline_scale_y = 0.7f;
    EXPECT_EQ(scaled_x(160), 321); // 160 x 0.699999988 is just below 112
    EXPECT_EQ(scaled_y(85), 159);
    // (-20, -50) moves to the scaled (20, 50); (-20, 50) draws to the left.
    const std::int16_t fig[] = {-20, -50, -20, 50};
    pc::setcolor(15);
    draw_outline(fig, 3);
    EXPECT_EQ(pc::getpixel(scaled_x(20), scaled_y(50)), 15u);
    EXPECT_EQ(pc::getpixel(scaled_x(-20), scaled_y(50)), 15u);
    EXPECT_LT(scaled_x(-20), 210);
}

TEST_F(Figures, OutlineFilesAreReadUpTo250Values)
{
    // 125 pairs drawing a short line, then a pair that would draw far away.
    std::string data;
    auto pair = [&](std::int16_t x, std::int16_t y) {
        data.append(reinterpret_cast<const char*>(&x), 2);
        data.append(reinterpret_cast<const char*>(&y), 2);
    };
    pair(-10, -10);
    for (int i = 1; i < 125; ++i) pair(10, 10);
    pair(300, 200);
    harness::write_file("outline.dat", data);
    outline_origin_x = outline_origin_y = 0;
    outline_scale_x = outline_scale_y = 1.0f;
    pc::setcolor(15);
    load_outline("outline.dat");
    EXPECT_EQ(pc::getpixel(150, 100), 0u);
    EXPECT_EQ(pc::getpixel(10, 10), 15u);
}

TEST_F(Figures, StripedBackgroundHasEightPatternBandsAndASolidOne)
{
    striped_background(4);
    EXPECT_EQ(pc::getpixel(5, 20), 0u);  // nothing above y 35
    EXPECT_EQ(pc::getpixel(5, 320), 4u); // solid band
    int lit[8] = {};
    for (int i = 0; i < 8; ++i)
        for (int y = 36 + 35 * i; y < 68 + 35 * i; ++y)
            for (int x = 0; x < 64; ++x) lit[i] += pc::getpixel(x, y) == 4u;
    for (int i = 1; i < 8; ++i) EXPECT_GT(lit[i], lit[i - 1]) << "band " << i << " denser than " << i - 1;
}

TEST_F(Figures, FlagPanelsAreTheirCountriesFlags)
{
    pc::setfillstyle(pc::SOLID_FILL, 14);
    pc::bar(0, 0, 639, 349);
    struct probe {
        int type, dx, dy, colour;
    } probes[] = {
        {1, 20, 20, 2},   {1, 92, 30, 14},                   // Mauritania: green, yellow star
        {3, 30, 45, 2},   {3, 150, 45, 15},  {3, 75, 47, 4}, // Algeria: green and white, red crescent
        {4, 20, 20, 4},   {4, 65, 47, 15},   {4, 71, 47, 4}, // Tunisia: red, white disc, red crescent
        {8, 100, 20, 9},  {8, 100, 70, 2},   {8, 10, 30, 15},   {8, 14, 45, 4},   // Djibouti
        {11, 10, 45, 4},  {11, 100, 15, 0},  {11, 100, 45, 15}, {11, 100, 75, 2}, // Palestine
        {13, 100, 15, 4}, {13, 20, 45, 15},  {13, 100, 75, 0},                    // Syria
        {14, 100, 15, 0}, {14, 100, 45, 15}, {14, 100, 75, 2},  {14, 5, 45, 4},   // Jordan
        {17, 20, 45, 15}, {17, 120, 45, 4},                                       // Bahrain
    };
    for (const probe& p : probes) {
        pc::setfillstyle(pc::SOLID_FILL, 14);
        pc::bar(200, 100, 400, 200);
        draw_flag(p.type, 210, 110);
        EXPECT_EQ(pc::getpixel(210 + p.dx, 110 + p.dy), static_cast<unsigned>(p.colour))
            << "type " << p.type << " at " << p.dx << "," << p.dy;
        EXPECT_EQ(pc::getpixel(210, 110), 0u);  // the black frame
        EXPECT_EQ(pc::getpixel(205, 105), 14u); // nothing outside the panel
    }
}

TEST(FailOpen, NamesTheFileAndExitsWithTwo)
{
    for (const char* prog : {"main", "history"}) {
        harness::run r("toolkit-probe", {prog, "fail", "smallfon.dat"});
        EXPECT_EQ(r.exit_code(), 2);
        std::string screen = r.text_screen();
        if (std::string(prog) == "main") {
            EXPECT_NE(screen.find("An error occurred while opening \"smallfon.dat\" ."), std::string::npos) << screen;
            EXPECT_NE(screen.find("Check and rerun ...."), std::string::npos);
        } else {
            EXPECT_NE(screen.find("An error occurred while opening \"smallfon.dat\""), std::string::npos) << screen;
            EXPECT_NE(screen.find("Check and rerun . . ."), std::string::npos);
        }
        EXPECT_EQ(r.video_mode(), 3);
    }
}

TEST(FailOpen, AMissingOrShortFontFileEndsTheProgramWithItsName)
{
    struct row {
        const char* file;
        std::string content;
    } rows[] = {{"usedfont.dat", ""}, {"usedfont.dat", std::string(100, 'x')}, {"lets.bin", std::string(9791, 'x')}};
    for (const row& w : rows) {
        harness::options o;
        if (w.content.empty())
            o.remove.push_back(w.file);
        else
            o.files[w.file] = w.content;
        harness::run r("toolkit-probe", {"main", "text", "hgrhzlm"}, o);
        EXPECT_EQ(r.exit_code(), 2) << w.file;
        EXPECT_NE(r.text_screen().find(std::string("\"") + w.file + "\""), std::string::npos) << r.text_screen();
    }
}

} // namespace
