// The pictures other programs share: the horse frames, the landscape and the
// region map, drawn on a machine of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "history/builtin_lessons.h"
#include "history/viewer.h"
#include "pictures/pictures.h"
#include "pictures/region_map_data.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/png.h"
#include "tests/harness/harness.h"
#include "tests/harness/suite.h"
#include "tests/history/review.h"
#include "toolkit/outline.h"
#include "toolkit/text.h"
#include "tools/history_art/horse.h"

using namespace history;
using namespace pictures;

namespace {

class Pictures : public ::testing::Test {
protected:
    void SetUp() override { harness::local_screen(); }
    static void review(const std::string& name) { ASSERT_TRUE(history_test::write_review(name, 0)); }
};

TEST_F(Pictures, HorseFramesFillTheirSlots)
{
    load_horse();
    const art::horse_model model = art::read_horse_model(
        harness::read_file(std::string(TELLORA_SOURCE_DIR) + "/tools/history_art/horse.txt"), "horse.txt");
    for (int k = 0; k < horse_frames; ++k) {
        int w = 0, h = 0;
        ASSERT_TRUE(pc::image_size(horse_frame(k), horse_frame_room(k), w, h));
        EXPECT_LE(pc::image_bytes(w, h), static_cast<std::size_t>(horse_frame_bytes)) << "frame " << k;
        // Every frame is the generator's frame k, pixel for pixel.
        std::vector<std::uint8_t> want = art::horse_frame(model, k);
        pc::putimage(280, 64, horse_frame(k), pc::COPY_PUT, horse_frame_room(k));
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) wrong += pc::getpixel(280 + x, 64 + y) != want[y * w + x];
        EXPECT_EQ(wrong, 0) << "frame " << k;
    }
}

// Any 11 images that fit their slots serve; anything else is damage.
TEST_F(Pictures, HorseFileStructure)
{
    std::string file = harness::read_file(harness::source_data_dir() + "/horse.img");
    auto problem = [](const std::string& f) {
        return horse_problem(reinterpret_cast<const std::uint8_t*>(f.data()), f.size());
    };
    EXPECT_EQ(problem(file), "");
    EXPECT_NE(problem(file.substr(0, 100)).find("is 100 bytes"), std::string::npos);
    EXPECT_NE(problem(file + "x").find("is 33089 bytes"), std::string::npos);
    std::string small = file;
    small[0] = 10; // frame 0 narrower: still fits its slot
    EXPECT_EQ(problem(small), "");
    std::string tall = file;
    tall[10 * 3008 + 2] = 70; // frame 10: 96 x 71 needs 3412 bytes
    EXPECT_NE(problem(tall).find("(frame 10)"), std::string::npos);
    harness::write_file("horse.img", tall);
    toolkit::glyph_buffer[100] = 0x5678;
    EXPECT_EXIT(load_horse(), ::testing::ExitedWithCode(2), "horse.img has a frame larger");
    EXPECT_EQ(toolkit::glyph_buffer[100], 0x5678);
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

namespace {

// Every marker of the built-in lessons lies in the area of the map that
// holds its place: Arabia yellow, al-Sham light green, Iraq green, Egypt
// brown, the sea light blue, Anatolia light grey, the Maghreb light green,
// al-Andalus green, Khurasan light cyan.
TEST_F(Pictures, EveryMarkerLiesInItsAreaOfTheMap)
{
    struct where {
        int x, y, colour;
        int or_colour = -1;
    };
    const where places[] = {
        {490, 102, 14}, {492, 104, 14}, {489, 87, 14}, {489, 93, 14}, {481, 82, 14},    {500, 81, 14}, {460, 44, 10},
        {451, 57, 10},  {501, 47, 2},   {516, 52, 2},  {518, 52, 2},  {516, 56, 2},     {534, 64, 2},  {492, 52, 2},
        {480, 27, 10},  {419, 69, 6},   {419, 49, 9},  {441, 43, 7},  {374, 20, 9, 15}, // Constantinople: on the strait
        {514, 8, 7},    {626, 8, 11},   {300, 26, 10}, {156, 42, 10}, {222, 8, 2},
    };
    pc::setcolor(15);
    set_region_map_view();
    draw_region_map();
    for (const where& p : places) {
        int c = static_cast<int>(pc::getpixel(p.x, p.y));
        EXPECT_TRUE(c == p.colour || c == p.or_colour) << p.x << "," << p.y << ": colour " << c;
    }
    // Each marker of the tables is one of these points.
    int markers = 0;
    for (const builtin_lesson& l : builtin_lessons)
        for (int page = 0; page < pages_of(l); ++page)
            for (marker m : {l.a[page], l.b[page]}) {
                if (m.x < 0) continue;
                ++markers;
                bool known = false;
                for (const where& p : places) known |= p.x == m.x && p.y == m.y;
                EXPECT_TRUE(known) << m.x << "," << m.y;
            }
    EXPECT_EQ(markers, 46);
    // The review picture: the map with every marker as its blink shows it.
    for (const where& p : places) {
        pc::setcolor(4);
        pc::circle(p.x, p.y, 5);
        pc::circle(p.x, p.y, 3);
        pc::setfillstyle(pc::SOLID_FILL, 4);
        pc::floodfill(p.x, p.y, 4);
    }
    review("region_map_markers.png");
}

} // namespace

namespace {

// A blink lasts 75 ms and leaves the map as it was; a page without a
// marker only waits as long.
TEST_F(Pictures, MarkersBlinkOnceOrOnlyWait)
{
    pc::setcolor(15);
    set_region_map_view();
    draw_region_map();
    std::vector<unsigned> map;
    for (int y = 1; y <= 152; ++y)
        for (int x = 3; x <= 638; ++x) map.push_back(pc::getpixel(x, y));
    for (history::marker m :
         {history::marker{490, 102}, history::marker{-1, -1}, history::marker{-1, 5}, history::marker{470, 60}}) {
        std::int64_t t0 = pc::machine_ms();
        history::blink_marker(m);
        EXPECT_EQ(pc::machine_ms() - t0, 75) << m.x << "," << m.y;
    }
    std::vector<unsigned> now;
    for (int y = 1; y <= 152; ++y)
        for (int x = 3; x <= 638; ++x) now.push_back(pc::getpixel(x, y));
    EXPECT_EQ(now, map);
}

} // namespace
