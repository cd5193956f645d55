#include <gtest/gtest.h>

#include "display/scaling.h"

namespace {

struct fit_case {
    int out_w, out_h;
    bool smooth;
    display::viewport want;
};

TEST(Scaling, PictureFillsA43RectangleWithWholeRowsWhenSharp)
{
    const fit_case cases[] = {
        {933, 700, false, {0, 0, 933, 700, 2, 2}},        // the window of scale 2
        {1920, 1080, false, {260, 15, 1400, 1050, 3, 3}}, // 3 rows a row, bars on both sides
        {2000, 700, false, {533, 0, 933, 700, 2, 2}},     // wide window: pillarbox
        {933, 1000, false, {0, 150, 933, 700, 2, 2}},     // tall window: letterbox, whole rows fit
        {800, 600, false, {0, 0, 800, 600, 2, 2}},        // whole rows would waste the height
        {1920, 1080, true, {240, 0, 1440, 1080, 1, 1}},   // smooth fills the height
    };
    for (const auto& c : cases) {
        display::viewport v = display::fit_viewport(c.out_w, c.out_h, 640, 350, c.smooth);
        EXPECT_EQ(v.x, c.want.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(v.y, c.want.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(v.w, c.want.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(v.h, c.want.h) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(v.pre_x, c.want.pre_x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(v.pre_y, c.want.pre_y) << c.out_w << "x" << c.out_h;
    }
}

TEST(Scaling, WindowOfAScaleHasWholeRowsAt43)
{
    int w = 0;
    int h = 0;
    display::window_for_scale(2, 350, w, h);
    EXPECT_EQ(w, 933);
    EXPECT_EQ(h, 700);
    display::window_for_scale(1, 350, w, h);
    EXPECT_EQ(w, 467);
    EXPECT_EQ(h, 350);
}

TEST(Scaling, EveryScreenPixelIsFoundUnderItsOwnPlaceInTheWindow)
{
    for (auto [ow, oh] : {std::pair{933, 700}, std::pair{1920, 1080}, std::pair{500, 900}}) {
        display::viewport v = display::fit_viewport(ow, oh, 640, 350, false);
        for (int sy = 0; sy < 350; sy += 7)
            for (int sx = 0; sx < 640; sx += 9) {
                double x = v.x + (sx + 0.5) * v.w / 640.0;
                double y = v.y + (sy + 0.5) * v.h / 350.0;
                int gx = -1;
                int gy = -1;
                display::output_to_screen(v, x, y, 640, 350, gx, gy);
                ASSERT_EQ(gx, sx) << ow << "x" << oh;
                ASSERT_EQ(gy, sy) << ow << "x" << oh;
            }
    }
}

TEST(Scaling, PointsOnTheBarsClampToTheScreenEdge)
{
    display::viewport v = display::fit_viewport(1920, 1080, 640, 350, false);
    int sx = 0;
    int sy = 0;
    display::output_to_screen(v, 0, 0, 640, 350, sx, sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    display::output_to_screen(v, 1919, 1079, 640, 350, sx, sy);
    EXPECT_EQ(sx, 639);
    EXPECT_EQ(sy, 349);
    EXPECT_FALSE(display::inside_picture(v, 100, 500));
    EXPECT_TRUE(display::inside_picture(v, 260, 15));
    EXPECT_FALSE(display::inside_picture(v, 1660, 500));
}

} // namespace
