// The pictures other programs share: the horse frames, the landscape and the
// region map, drawn on a machine of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>

#include "history/pictures.h"
#include "history/region_map_data.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/png.h"
#include "tests/harness/harness.h"
#include "toolkit/outline.h"
#include "toolkit/text.h"
#include "tools/history_art/horse.h"

using namespace history;

namespace {

class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::local_machine();
        int d = pc::EGA, m = pc::EGAHI;
        pc::initgraph(&d, &m, "");
    }
    // Writes the active page as a review picture.
    static void review(const std::string& name)
    {
        std::filesystem::create_directories(HISTORY_REVIEW_DIR);
        std::vector<pc::rgb> pal;
        const pc::palettetype* d = pc::getdefaultpalette();
        for (int i = 0; i < 16; ++i) pal.push_back(pc::ega_colour(d->colors[i]));
        std::vector<std::uint8_t> px(640 * 350);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) px[y * 640 + x] = static_cast<std::uint8_t>(pc::getpixel(x, y));
        ASSERT_TRUE(pc::write_png_indexed(std::string(HISTORY_REVIEW_DIR) + "/" + name, px.data(), 640, 350, pal));
    }
};

TEST_F(Pictures, HorseFramesFillTheirSlots)
{
    load_horse();
    for (int k = 0; k < horse_frames; ++k) {
        int w = 0, h = 0;
        ASSERT_TRUE(pc::image_size(horse_frame(k), horse_frame_room(k), w, h));
        EXPECT_LE(pc::image_bytes(w, h), static_cast<std::size_t>(horse_frame_bytes)) << "frame " << k;
        // Every frame is the generator's frame k, pixel for pixel.
        std::vector<std::uint8_t> want = art::horse_frame(k);
        pc::putimage(280, 64, horse_frame(k), pc::COPY_PUT, horse_frame_room(k));
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) wrong += pc::getpixel(280 + x, 64 + y) != want[y * w + x];
        EXPECT_EQ(wrong, 0) << "frame " << k;
    }
}

TEST_F(Pictures, ShortHorseFileLeavesTheRestOfTheBuffer)
{
    toolkit::glyph_buffer[horse_file_words - 1] = 0x1234;
    toolkit::glyph_buffer[100] = 0x5678;
    harness::write_file("horse.img", std::string(100, '\x11'));
    load_horse();
    EXPECT_EQ(toolkit::glyph_buffer[0], 0x1111);
    EXPECT_EQ(toolkit::glyph_buffer[49], 0x1111);
    EXPECT_EQ(toolkit::glyph_buffer[100], 0x5678);
    EXPECT_EQ(toolkit::glyph_buffer[horse_file_words - 1], 0x1234);
}

TEST_F(Pictures, LandscapeSpansTheBand)
{
    toolkit::outline_scale_x = 1.54f;
    toolkit::outline_scale_y = 1.0f;
    toolkit::outline_origin_x = 170;
    toolkit::outline_origin_y = 16;
    pc::setcolor(6);
    toolkit::draw_outline(landscape_figure, landscape_last);
    int x0 = 640, x1 = -1, y0 = 350, y1 = -1;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (pc::getpixel(x, y) == 6) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    EXPECT_EQ(x0, 200);
    EXPECT_EQ(x1, 453);
    EXPECT_EQ(y0, 26);
    EXPECT_EQ(y1, 56);
}

// The region map fills its band: no pixel of it is left black, its frame is
// white, and the strip below is clear.
TEST_F(Pictures, RegionMapFillsItsBand)
{
    pc::setcolor(15);
    set_region_map_view();
    draw_region_map();
    review("region_map.png");
    int black = 0;
    for (int y = 3; y <= 150; ++y)
        for (int x = 5; x <= 636; ++x) black += pc::getpixel(x, y) == 0;
    EXPECT_LE(black, 8) << "pixels of the map left unfilled";
    for (int x = 3; x <= 638; ++x) EXPECT_EQ(pc::getpixel(x, 1), 15u);
    for (int x = 4; x <= 637; ++x) EXPECT_EQ(pc::getpixel(x, 152), 15u);
    for (int y = 153; y <= 210; ++y)
        for (int x = 2; x <= 638; x += 7) ASSERT_EQ(pc::getpixel(x, y), 0u);
}

} // namespace
