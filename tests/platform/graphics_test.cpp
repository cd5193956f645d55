#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "tests/harness/harness.h"

using namespace pc;

namespace {

class Graphics : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::local_machine();
        int d = EGA, m = EGAHI;
        initgraph(&d, &m, "");
    }
    static std::uint8_t px(int x, int y, int p = 0) { return the_machine().pages[p][y][x]; }
};

TEST_F(Graphics, PutImageOperationsWorkOnColourIndices)
{
    struct row {
        int op;
        int src, dst, expect;
    } rows[] = {
        {COPY_PUT, 6, 9, 6}, {XOR_PUT, 6, 9, 15}, {OR_PUT, 6, 9, 15},
        {AND_PUT, 6, 12, 4}, {NOT_PUT, 6, 9, 9},  {XOR_PUT, 15, 15, 0},
    };
    std::vector<std::uint8_t> buf(64);
    for (const row& r : rows) {
        setfillstyle(SOLID_FILL, r.src);
        bar(0, 0, 3, 3);
        getimage(0, 0, 3, 3, buf.data(), buf.size());
        setfillstyle(SOLID_FILL, r.dst);
        bar(100, 100, 103, 103);
        putimage(100, 100, buf.data(), r.op, buf.size());
        EXPECT_EQ(px(101, 102), r.expect) << "operation " << r.op;
    }
}

TEST_F(Graphics, ImagesUseThePlanarLayout)
{
    putpixel(0, 0, 1);
    putpixel(1, 0, 8);
    putpixel(9, 1, 15);
    std::vector<std::uint8_t> buf(imagesize(0, 0, 9, 1));
    EXPECT_EQ(buf.size(), 2u * 4 * 2 + 6);
    getimage(0, 0, 9, 1, buf.data(), buf.size());
    EXPECT_EQ(buf[0], 9);  // width - 1
    EXPECT_EQ(buf[2], 1);  // height - 1
    EXPECT_EQ(buf[4], 0x80);        // row 0, plane 0: pixel 0
    EXPECT_EQ(buf[4 + 6], 0x40);    // row 0, plane 3: pixel 1
    for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(buf[4 + 8 + plane * 2 + 1], 0x40) << plane; // row 1, pixel 9
}

TEST_F(Graphics, PutImageClipsAndNeverReadsPastTheData)
{
    std::vector<std::uint8_t> buf(imagesize(0, 0, 19, 19));
    setfillstyle(SOLID_FILL, 3);
    bar(0, 0, 19, 19);
    getimage(0, 0, 19, 19, buf.data(), buf.size());
    cleardevice();
    putimage(630, 340, buf.data(), COPY_PUT, buf.size()); // partly off screen
    putimage(-10, -10, buf.data(), COPY_PUT, buf.size());
    EXPECT_EQ(px(639, 349), 3);
    EXPECT_EQ(px(9, 9), 3);
    EXPECT_EQ(px(10, 10), 0);
    // A header that claims 20 rows behind data for only 5: the rest is not read.
    cleardevice();
    putimage(100, 100, buf.data(), COPY_PUT, 4 + 5 * image_row_bytes(20));
    EXPECT_EQ(px(100, 104), 3);
    EXPECT_EQ(px(100, 105), 0);
    putimage(100, 100, buf.data(), COPY_PUT, 3); // not even a header
    std::vector<std::uint8_t> big(imagesize(630, 340, 660, 370));
    putpixel(639, 349, 7);
    getimage(630, 340, 660, 370, big.data(), big.size()); // partly off screen: outside reads as 0
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = decode_image(big.data(), big.size(), w, h);
    EXPECT_EQ(w, 31);
    EXPECT_EQ(pixels[9 * 31 + 9], 7);
    EXPECT_EQ(pixels[9 * 31 + 10], 0);
}

TEST_F(Graphics, GetImageRefusesARectangleThatDoesNotFitItsBuffer)
{
    const std::size_t fits = imagesize(0, 0, 9, 9);
    std::vector<std::uint8_t> buf(fits + 16, 0xAA);
    graphresult();
    EXPECT_FALSE(getimage(0, 0, 9, 10, buf.data(), fits)); // one row too many
    EXPECT_EQ(graphresult(), grError);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](std::uint8_t b) { return b == 0xAA; }));
    EXPECT_TRUE(getimage(0, 0, 9, 9, buf.data(), fits));
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(buf[fits], 0xAA); // nothing past the image
}

TEST_F(Graphics, FloodFillFillsAnyShapeUpToTheBorderOnly)
{
    // A maze: a spiral of border colour 15 with a single corridor.
    setcolor(15);
    rectangle(100, 100, 300, 300);
    for (int i = 0; i < 9; ++i) {
        int a = 110 + 10 * i, b = 290 - 10 * i;
        if (a >= b) break;
        line(a, a - 10 + (i ? 0 : 10), a, b);
        line(a, b, b, b);
        line(b, b, b, a);
        line(b, a, a + 10, a);
    }
    putpixel(50, 50, 4);
    setfillstyle(SOLID_FILL, 2);
    floodfill(101, 101, 15);
    EXPECT_EQ(px(101, 101), 2);
    EXPECT_EQ(px(50, 50), 4);
    EXPECT_EQ(px(99, 99), 0);
    EXPECT_EQ(px(100, 100), 15);
    int filled = 0;
    for (int y = 101; y < 300; ++y)
        for (int x = 101; x < 300; ++x) filled += px(x, y) == 2;
    EXPECT_GT(filled, 20000);
    // Started on the border colour, or off screen: nothing happens.
    setfillstyle(SOLID_FILL, 5);
    floodfill(100, 100, 15);
    floodfill(-1, 5, 15);
    floodfill(640, 5, 15);
    EXPECT_EQ(px(101, 101), 2);
    EXPECT_EQ(px(0, 0), 0);
}

TEST_F(Graphics, PatternsAreAlignedToTheScreenAndDrawTheBackgroundForZeroBits)
{
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 15, 15);
    setfillstyle(LTSLASH_FILL, 12); // 01 02 04 08 ...: a diagonal
    bar(0, 0, 15, 15);
    EXPECT_EQ(px(7, 0), 12);
    EXPECT_EQ(px(6, 0), 0);
    EXPECT_EQ(px(6, 1), 12);
    EXPECT_EQ(px(15, 8), 12);
    // A pattern number outside 0..12 changes nothing and reports an error.
    graphresult();
    setfillstyle(13, 3);
    EXPECT_NE(graphresult(), grOk);
    bar(16, 16, 23, 23);
    EXPECT_EQ(px(16, 16), 0);
    EXPECT_EQ(px(19, 20), 12); // still the slashes
}

TEST_F(Graphics, CirclesFollowTheAspectRatio)
{
    setcolor(15);
    circle(320, 175, 40);
    EXPECT_EQ(px(360, 175), 15);
    EXPECT_EQ(px(280, 175), 15);
    EXPECT_EQ(px(320, 175 - 31), 15); // 0.775 x 40 = 31
    EXPECT_EQ(px(320, 175 + 31), 15);
    EXPECT_EQ(px(320, 175 - 32), 0);
    // An arc from 0 to 180 degrees is the upper half.
    cleardevice();
    arc(320, 175, 0, 180, 40);
    EXPECT_EQ(px(320, 144), 15);
    EXPECT_EQ(px(320, 206), 0);
}

TEST_F(Graphics, LineStylesAndThickness)
{
    setcolor(15);
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH); // 1100 1100 ...
    line(0, 10, 15, 10);
    EXPECT_EQ(px(0, 10), 15);
    EXPECT_EQ(px(1, 10), 15);
    EXPECT_EQ(px(2, 10), 0);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(0, 20, 30, 20);
    EXPECT_EQ(px(10, 19), 15);
    EXPECT_EQ(px(10, 21), 15);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

TEST_F(Graphics, PaletteAndPages)
{
    palettetype p;
    getpalette(&p);
    EXPECT_EQ(p.colors[6], 20);
    EXPECT_EQ(p.colors[15], 63);
    setpalette(10, 12);
    getpalette(&p);
    EXPECT_EQ(p.colors[10], 12);
    setallpalette(getdefaultpalette());
    getpalette(&p);
    EXPECT_EQ(p.colors[10], 58);
    setactivepage(1);
    putpixel(5, 5, 9);
    setactivepage(0);
    EXPECT_EQ(px(5, 5, 1), 9);
    EXPECT_EQ(px(5, 5, 0), 0);
}

TEST_F(Graphics, OffScreenDrawingIsHarmless)
{
    setcolor(15);
    line(-1000, -1000, 2000, 2000);
    rectangle(-5, -5, 700, 400);
    bar(600, 300, 9000, 9000);
    circle(0, 0, 5000);
    putpixel(-1, 0, 3);
    putpixel(640, 0, 3);
    outtextxy(630, 345, "clipped");
    EXPECT_EQ(px(639, 349), 15);
}

} // namespace
