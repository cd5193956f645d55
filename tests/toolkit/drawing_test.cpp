// Outline pictures, flag panels, stripes and the file error exit.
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

class Drawing : public ::testing::Test {
protected:
    void SetUp() override { harness::local_screen(); }
};

TEST_F(Drawing, ScaledPointsUseThirtyTwoBitScales)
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

// An outline file holds at most 250 values: all of them are drawn, and a
// file one pair longer is refused as the file error exit refuses a missing one.
TEST_F(Drawing, OutlineFilesHoldUpTo250Values)
{
    // 124 pairs drawing a short line, then a last pair that draws far away.
    std::string data;
    auto pair = [&](std::int16_t x, std::int16_t y) {
        data.append(reinterpret_cast<const char*>(&x), 2);
        data.append(reinterpret_cast<const char*>(&y), 2);
    };
    pair(-10, -10);
    for (int i = 1; i < 124; ++i) pair(10, 10);
    pair(300, 200);
    harness::write_file("outline.dat", data);
    outline_origin_x = outline_origin_y = 0;
    outline_scale_x = outline_scale_y = 1.0f;
    pc::setcolor(15);
    load_outline("outline.dat", {0, 0, 639, 349});
    EXPECT_EQ(pc::getpixel(300, 200), 15u); // the last pair is drawn
    EXPECT_EQ(pc::getpixel(10, 10), 15u);
    pair(10, 10);
    harness::write_file("outline.dat", data);
    EXPECT_EXIT(load_outline("outline.dat", {0, 0, 639, 349}), ::testing::ExitedWithCode(2),
                "outline.dat is longer than the 500 bytes");
}

// The loader's check of an outline file, at the edges of its box: with
// origin (100, 50) and scale 2, the box (100, 50)-(140, 90) holds the
// points 0 to 20 in both axes.
TEST_F(Drawing, AnOutlineIsCheckedAgainstItsFormatAndItsPlace)
{
    outline_origin_x = 100;
    outline_origin_y = 50;
    outline_scale_x = outline_scale_y = 2.0f;
    const outline_box box{100, 50, 140, 90};
    auto bytes = [](std::initializer_list<std::int16_t> values) {
        std::string b;
        for (std::int16_t v : values) b.append(reinterpret_cast<const char*>(&v), 2);
        return b;
    };
    struct row {
        std::string data;
        const char* problem; // a part of the message, or "" for none
    } rows[] = {
        {bytes({-1, -1, 20, 20}), ""},
        {bytes({-20, -20, 0, 0, -1, -2, 20, 0}), ""},
        {bytes({-1, -1, 21, 20}), "off its picture (point 2 at 142,90"},
        {bytes({-1, -1, 20, 21}), "off its picture"},
        {bytes({-21, -1, 20, 20}), "off its picture (point 1"},
        {bytes({-1, -1, -1, 20}), "off its picture"}, // a line to the left of the origin
        {bytes({1, 1, 20, 20}), "does not start with a move"},
        {bytes({-1, -1, -2, -2, 20, 20}), "a move that draws nothing (point 1)"},
        {bytes({-1, -1, 20, 20, -2, -2}), "a move that draws nothing (point 3)"},
        {bytes({-1, -1, 20}), "ends inside a point"},
        {bytes({-1, -1, 20, 20}) + "x", "ends inside a point"},
        {"", "holds no point"},
        {std::string(8, '\xff'), "a move that draws nothing"},
        {std::string(502, '\xff'), "longer than the 500 bytes"},
    };
    for (const row& w : rows) {
        std::string why = outline_problem(reinterpret_cast<const std::uint8_t*>(w.data.data()), w.data.size(), box);
        if (*w.problem == 0)
            EXPECT_EQ(why, "") << w.data.size();
        else
            EXPECT_NE(why.find(w.problem), std::string::npos) << why;
    }
    // A damaged file ends the program before anything is drawn.
    harness::write_file("outline.dat", bytes({-1, -1, 20, 20, 40, 40}));
    pc::setcolor(15);
    EXPECT_EXIT(load_outline("outline.dat", box), ::testing::ExitedWithCode(2),
                "outline.dat has a point off its picture");
    EXPECT_EQ(pc::getpixel(102, 52), 0u);
}

// The flag with an emblem drawn as an outline sets an origin and scale of its
// own and gives its caller's back.
TEST_F(Drawing, AFlagLeavesTheOutlineViewAsItWas)
{
    outline_origin_x = 12;
    outline_origin_y = 34;
    outline_scale_x = 1.5f;
    outline_scale_y = 2.5f;
    for (int type = 1; type <= 21; ++type) {
        draw_flag(type, 210, 110);
        EXPECT_EQ(outline_origin_x, 12) << type;
        EXPECT_EQ(outline_origin_y, 34) << type;
        EXPECT_EQ(outline_scale_x, 1.5f) << type;
        EXPECT_EQ(outline_scale_y, 2.5f) << type;
    }
}

TEST_F(Drawing, StripedBackgroundHasEightPatternBandsAndASolidOne)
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

TEST_F(Drawing, FlagPanelsAreTheirCountriesFlags)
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
        {14, 20, 45, 15}, {14, 20, 37, 15},  {14, 20, 53, 4},                     // its seven-pointed star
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
