#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/pixels.h"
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
    EXPECT_EQ(buf[0], 9);        // width - 1
    EXPECT_EQ(buf[2], 1);        // height - 1
    EXPECT_EQ(buf[4], 0x80);     // row 0, plane 0: pixel 0
    EXPECT_EQ(buf[4 + 6], 0x40); // row 0, plane 3: pixel 1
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

// --- the fast pixel loops against plain references -----------------------

constexpr int W = screen_width;
std::uint8_t* page0() { return &the_machine().pages[0][0][0]; }

// The span fill the library used before the bit-row fill, in plain loops:
// the reference the fill must match pixel for pixel.
void reference_fill(std::uint8_t* p, int x, int y, std::uint8_t b, const std::uint8_t (*pattern)[W])
{
    if (x < 0 || x > max_x || y < 0 || y > max_y || p[y * W + x] == b) return;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(W) * screen_height, 0);
    auto closed = [&](int yy, int i) { return p[yy * W + i] == b || seen[yy * W + i]; };
    struct run {
        int y, l, r;
    };
    std::vector<run> stack{{y, x, x}};
    while (!stack.empty()) {
        run u = stack.back();
        stack.pop_back();
        int x0 = u.l;
        while (x0 <= u.r && closed(u.y, x0)) ++x0;
        if (x0 > u.r) continue;
        int l = x0, r = x0;
        while (l > 0 && !closed(u.y, l - 1)) --l;
        while (r < max_x && !closed(u.y, r + 1)) ++r;
        for (int i = l; i <= r; ++i) {
            p[u.y * W + i] = pattern[u.y & 7][i];
            seen[u.y * W + i] = 1;
        }
        for (int ny : {u.y - 1, u.y + 1}) {
            if (ny < 0 || ny > max_y) continue;
            bool in_run = false;
            for (int i = l; i <= r; ++i) {
                bool o = !closed(ny, i);
                if (o && !in_run) stack.push_back({ny, i, r});
                in_run = o;
            }
        }
    }
}

// Pictures for the fill: each leaves page 0 drawn, border colour 15.
void draw_scene(int scene, std::mt19937& rng)
{
    cleardevice();
    std::uint8_t* p = page0();
    setcolor(15);
    switch (scene) {
    case 0: break; // the empty screen
    case 1:        // a comb: one corridor winding across the screen
        for (int x = 4; x < W; x += 4) line(x, (x / 4) % 2 ? 0 : 2, x, (x / 4) % 2 ? max_y - 2 : max_y);
        break;
    case 2:
    case 3:
    case 4: { // noise of border pixels among pixels of every colour
        const int density[] = {30, 45, 58};
        for (int i = 0; i < W * screen_height; ++i)
            p[i] = static_cast<std::uint8_t>(static_cast<int>(rng() % 100) < density[scene - 2] ? 15 : rng() % 15);
        break;
    }
    case 5: // outlines that cross, touch the edges and cross word boundaries
        for (int i = 0; i < 40; ++i) {
            int x = static_cast<int>(rng() % W), y = static_cast<int>(rng() % screen_height);
            int r = 3 + static_cast<int>(rng() % 90);
            setcolor(i % 3 ? 15 : static_cast<int>(rng() % 15));
            if (i % 2)
                circle(x, y, r);
            else
                rectangle(x - r, y - r / 2, x + r, y + r / 2);
            line(static_cast<int>(rng() % W), 0, static_cast<int>(rng() % W), max_y);
        }
        break;
    }
}

TEST_F(Graphics, FloodFillMatchesTheReferenceOnEveryPatternAndPicture)
{
    std::mt19937 rng(7);
    std::vector<std::uint8_t> expect(static_cast<std::size_t>(W) * screen_height);
    std::uint8_t pattern[8][W];
    int checked = 0;
    for (bool vector : {true, false}) {
        pixels::use_vector_code(vector);
        for (int scene = 0; scene < 6; ++scene)
            for (int style = EMPTY_FILL; style <= USER_FILL; ++style) {
                draw_scene(scene, rng);
                int colour = style == LTSLASH_FILL ? 15 : static_cast<int>(rng() % 16); // also the border colour
                if (style == USER_FILL) {
                    const char user[8] = {'\x5A', '\x00', '\x7E', '\x18', '\x81', '\xFF', '\x42', '\x3C'};
                    setfillpattern(user, colour);
                } else {
                    setfillstyle(style, colour);
                }
                // The pattern's rows, as a bar draws them on the other page.
                setactivepage(1);
                bar(0, 0, max_x, 7);
                std::memcpy(pattern, &the_machine().pages[1][0][0], sizeof pattern);
                setactivepage(0);
                for (int seed = 0; seed < 3; ++seed) {
                    int x = seed == 0 ? 1 : static_cast<int>(rng() % W),
                        y = seed == 0 ? 1 : static_cast<int>(rng() % screen_height);
                    std::memcpy(expect.data(), page0(), expect.size());
                    reference_fill(expect.data(), x, y, 15, pattern);
                    floodfill(x, y, 15);
                    ASSERT_EQ(std::memcmp(expect.data(), page0(), expect.size()), 0)
                        << "scene " << scene << " style " << style << " seed " << x << "," << y << " vector " << vector;
                    ++checked;
                }
            }
    }
    pixels::use_vector_code(true);
    EXPECT_EQ(checked, 2 * 6 * 13 * 3);
}

// The error-term line walk the library used before it visited only the
// steps on the screen: the reference for every line, near and far.
void reference_line(std::uint8_t* p, int x1, int y1, int x2, int y2, std::uint16_t pattern, int colour)
{
    int bit = 0;
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if ((pattern & (0x8000 >> (bit & 15))) && x1 >= 0 && x1 <= max_x && y1 >= 0 && y1 <= max_y)
            p[y1 * W + x1] = static_cast<std::uint8_t>(colour);
        ++bit;
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

TEST_F(Graphics, LinesMatchTheStepByStepWalkOnAndOffTheScreen)
{
    std::mt19937 rng(5);
    std::vector<std::uint8_t> expect(static_cast<std::size_t>(W) * screen_height, 0);
    const unsigned patterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8, 0x8421};
    const int reach[] = {700, 5000, 70000};
    for (int n = 0; n < 3000; ++n) {
        int r = reach[n % 3];
        auto coord = [&](int size) { return static_cast<int>(rng() % (2 * r + size)) - r; };
        int x1 = coord(W), y1 = coord(screen_height), x2 = coord(W), y2 = coord(screen_height);
        if (n % 7 == 0) x2 = x1 + static_cast<int>(rng() % 5) - 2; // steep, and single points
        if (n % 11 == 0) y2 = y1;
        int style = static_cast<int>(n % 5);
        std::uint16_t pattern = static_cast<std::uint16_t>(patterns[style]);
        setlinestyle(style == 4 ? USERBIT_LINE : style, patterns[style], NORM_WIDTH);
        setcolor(1 + n % 15);
        line(x1, y1, x2, y2);
        reference_line(expect.data(), x1, y1, x2, y2, pattern, 1 + n % 15);
        ASSERT_EQ(std::memcmp(expect.data(), page0(), expect.size()), 0)
            << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << " style " << style;
    }
}

// What putimage must leave at one pixel.
std::uint8_t put_one(std::uint8_t d, std::uint8_t s, int op)
{
    switch (op) {
    case COPY_PUT: return s;
    case XOR_PUT: return d ^ s;
    case OR_PUT: return d | s;
    case AND_PUT: return d & s;
    default: return static_cast<std::uint8_t>(~s & 15);
    }
}

TEST_F(Graphics, ImagesMatchThePlainLayoutAtEveryWidthAndOffset)
{
    std::mt19937 rng(11);
    const int widths[] = {1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 95, 127, 128, 129, 200, 640};
    const int lefts[] = {0, 3, 8, -5, -70, 600};
    for (bool vector : {true, false}) {
        pixels::use_vector_code(vector);
        for (int w : widths)
            for (int left : lefts) {
                const int h = 3;
                std::vector<std::uint8_t> src(static_cast<std::size_t>(w) * h);
                for (auto& c : src) c = static_cast<std::uint8_t>(rng() % 16);
                std::vector<std::uint8_t> img = encode_image(src.data(), w, h);
                for (int op = COPY_PUT; op <= NOT_PUT; ++op) {
                    std::uint8_t* p = page0();
                    for (int i = 0; i < W * 8; ++i) p[i] = static_cast<std::uint8_t>(rng() % 16);
                    std::vector<std::uint8_t> expect(p, p + W * 8);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            if (left + x >= 0 && left + x < W) {
                                std::uint8_t& d = expect[static_cast<std::size_t>(2 + y) * W + left + x];
                                d = put_one(d, src[static_cast<std::size_t>(y) * w + x], op);
                            }
                    putimage(left, 2, img.data(), op, img.size());
                    ASSERT_EQ(std::memcmp(expect.data(), p, expect.size()), 0)
                        << "width " << w << " left " << left << " op " << op << " vector " << vector;
                }
                // Read back from the screen: what lies off it reads as colour 0.
                std::vector<std::uint8_t> want(src.size());
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        want[static_cast<std::size_t>(y) * w + x] =
                            left + x >= 0 && left + x < W ? page0()[(2 + y) * W + left + x] : 0;
                std::vector<std::uint8_t> got(imagesize(0, 0, w - 1, h - 1), 0xEE);
                getimage(left, 2, left + w - 1, 2 + h - 1, got.data(), got.size());
                std::vector<std::uint8_t> ref = encode_image(want.data(), w, h);
                ASSERT_TRUE(std::equal(ref.begin(), ref.end(), got.begin()))
                    << "width " << w << " left " << left << " vector " << vector;
            }
    }
    pixels::use_vector_code(true);
}

} // namespace
