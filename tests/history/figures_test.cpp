// The narrator figures: each stays on its side of the page, its face is
// yellow where the pieces go, the pieces lie inside their rectangles, and
// the random steps pick the states at the thresholds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "history/figures.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "tests/harness/harness.h"
#include "tests/harness/suite.h"
#include "toolkit/drawing.h"

using namespace history;

namespace {

class Figures : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::local_screen();
        // The lessons screen's lower frame, which bounds the figures' fills.
        pc::setcolor(15);
        pc::rectangle(2, 174, 638, 349);
        pc::rectangle(3, 175, 637, 348);
        pc::rectangle(2, 325, 638, 349);
        pc::rectangle(3, 324, 637, 348);
    }
    static bool left(int n) { return n % 2 == 0; }
};

bool inside(int x, int y, piece_point p, int w, int h) { return x >= p.x && x <= p.x + w && y >= p.y && y <= p.y + h; }

TEST_F(Figures, EachStaysOnItsSideBesideTheBox)
{
    for (int n = 0; n < figure_count; ++n) {
        toolkit::clear_box(4, 176, 636, 323);
        draw_figure(n);
        EXPECT_EQ(pc::getactivepage(), 0);
        int outside = 0, drawn = 0;
        for (int y = 176; y <= 323; ++y)
            for (int x = 4; x <= 636; ++x) {
                if (pc::getpixel(x, y) == 0) continue;
                ++drawn;
                bool box = left(n) ? x >= 223 : x <= 417;
                outside += box;
            }
        EXPECT_EQ(outside, 0) << "figure " << n << " reaches into the text box";
        EXPECT_GT(drawn, 6000) << "figure " << n;
        // Nothing above the lower frame or on the map.
        for (int x = 4; x <= 636; ++x) EXPECT_EQ(pc::getpixel(x, 173), 0u);
    }
}

TEST_F(Figures, FacesAreYellowWhereThePiecesGoAndPiecesStayInTheirRectangles)
{
    for (int n = 0; n < figure_count; ++n) {
        toolkit::clear_box(4, 176, 636, 323);
        draw_figure(n);
        const figure_animation& f = figure_animations[n];
        for (int y = f.eye_to.y; y <= f.eye_to.y + f.eye_h; ++y)
            for (int x = f.eye_to.x; x <= f.eye_to.x + f.eye_w; ++x)
                ASSERT_EQ(pc::getpixel(x, y), 14u) << "figure " << n << " eyes at " << x << "," << y;
        for (int y = f.mouth_to.y; y <= f.mouth_to.y + f.mouth_h; ++y)
            for (int x = f.mouth_to.x; x <= f.mouth_to.x + f.mouth_w; ++x)
                ASSERT_EQ(pc::getpixel(x, y), 14u) << "figure " << n << " mouth at " << x << "," << y;
        pc::setactivepage(1);
        int stray = 0, eyes = 0, mouths = 0;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                unsigned c = pc::getpixel(x, y);
                if (c == 14 || c == 0) continue;
                bool in_eye = inside(x, y, f.eye_a, f.eye_w, f.eye_h) || inside(x, y, f.eye_b, f.eye_w, f.eye_h);
                bool in_mouth = inside(x, y, f.mouth_1, f.mouth_w, f.mouth_h) ||
                                inside(x, y, f.mouth_2, f.mouth_w, f.mouth_h) ||
                                inside(x, y, f.mouth_3, f.mouth_w, f.mouth_h);
                eyes += in_eye, mouths += in_mouth;
                stray += !in_eye && !in_mouth;
            }
        pc::setactivepage(0);
        EXPECT_EQ(stray, 0) << "figure " << n << " draws pieces outside their rectangles";
        EXPECT_GT(eyes, 20) << "figure " << n;
        EXPECT_GT(mouths, 20) << "figure " << n;
    }
}

TEST_F(Figures, StatesChangeAtTheThresholds)
{
    EXPECT_EQ(eye_state(28000), 0);
    EXPECT_EQ(eye_state(28001), 1);
    EXPECT_EQ(mouth_state(20001), 0);
    EXPECT_EQ(mouth_state(20000), 1);
    EXPECT_EQ(mouth_state(10001), 1);
    EXPECT_EQ(mouth_state(10000), 2);
    EXPECT_EQ(mouth_state(0), 2);
}

} // namespace
