// The banner file "map.dat": two pictures in the image layout, the 248 x 131
// picture and its 5 x 131 strip, that the menu's band rotates without a seam.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "tests/harness/harness.h"
#include "tests/harness/suite.h"

namespace {

constexpr int sea = 9;

std::vector<std::uint8_t> band_of(const std::string& file)
{
    // Picture and strip decoded side by side, 253 columns.
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    auto a = pc::decode_image(file.data(), 16250, w1, h1);
    auto b = pc::decode_image(file.data() + 16250, 530, w2, h2);
    std::vector<std::uint8_t> band(253 * 131);
    for (int y = 0; y < 131; ++y) {
        for (int x = 0; x < 248; ++x) band[y * 253 + x] = a[y * 248 + x];
        for (int x = 0; x < 5; ++x) band[y * 253 + 248 + x] = b[y * 5 + x];
    }
    return band;
}

TEST(Banner, HoldsThePictureAndItsStrip)
{
    const std::string file = harness::read_file(harness::source_data_dir() + "/map.dat");
    ASSERT_EQ(file.size(), 8125u * 2 + 265u * 2);
    int w = 0, h = 0;
    ASSERT_TRUE(pc::image_size(file.data(), file.size(), w, h));
    EXPECT_EQ(w, 248);
    EXPECT_EQ(h, 131);
    ASSERT_TRUE(pc::image_size(file.data() + 16250, 530, w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 131);
    // The band wraps: its two ends are sea, so the join is invisible, and
    // there is a map between them.
    auto band = band_of(file);
    int land = 0;
    for (int y = 0; y < 131; ++y) {
        for (int x : {0, 1, 2, 250, 251, 252}) EXPECT_EQ(band[y * 253 + x], sea) << x << "," << y;
        for (int x = 0; x < 253; ++x) land += band[y * 253 + x] != sea;
    }
    EXPECT_GT(land, 5000);
}

// The menu's step: the 248 columns move 5 to the right and the 5 columns
// that leave on the right come back on the left. After 253 steps (five
// turns) the band is as it started, and after each step it is the picture
// turned by 5 columns more.
TEST(Banner, TurnsRoundTheBand)
{
    harness::local_screen();
    const std::string file = harness::read_file("map.dat");
    pc::putimage(200, 14, file.data(), pc::COPY_PUT, 16250);
    pc::putimage(448, 14, file.data() + 16250, pc::COPY_PUT, 530);
    auto band = band_of(file);
    std::vector<std::uint8_t> big(pc::imagesize(200, 14, 447, 144)), small(pc::imagesize(448, 14, 452, 144));
    for (int step = 1; step <= 253; ++step) {
        pc::getimage(200, 14, 447, 144, big.data(), big.size());
        pc::getimage(448, 14, 452, 144, small.data(), small.size());
        pc::putimage(200, 14, small.data(), pc::COPY_PUT, small.size());
        pc::putimage(205, 14, big.data(), pc::COPY_PUT, big.size());
        if (step % 50 != 0 && step != 253) continue;
        for (int y = 0; y < 131; ++y)
            for (int x = 0; x < 253; ++x)
                ASSERT_EQ(pc::getpixel(200 + (x + 5 * step) % 253, 14 + y), band[y * 253 + x]) << step;
    }
}

} // namespace
