#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "display/shared/frame.h"
#include "platform/console.h"
#include "platform/internal.h"
#include "platform/png.h"
#include "tests/harness/harness.h"

namespace {

struct frame_fixture : ::testing::Test {
    std::unique_ptr<pc::machine> m{new pc::machine{}};
    void SetUp() override
    {
        pc::init_machine(*m);
        m->video_mode.store(pc::mode_graphics);
    }
};

std::uint32_t argb(int ega)
{
    pc::rgb c = pc::ega_colour(ega);
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

TEST_F(frame_fixture, VisiblePageIsShownThroughThePalette)
{
    m->pages[0][10][20] = 3;
    m->pages[1][10][20] = 5;
    m->palette[3].store(63);
    m->palette[5].store(36);
    std::vector<std::uint8_t> idx(640 * 350);
    std::vector<std::uint32_t> px(640 * 350);
    display::compose_page(*m, false, idx.data());
    display::apply_palette(*m, idx.data(), 640 * 350, px.data());
    EXPECT_EQ(px[10 * 640 + 20], 0xFFFFFFFFu);
    EXPECT_EQ(px[0], argb(0));
    m->visual_page.store(1);
    display::compose_page(*m, false, idx.data());
    display::apply_palette(*m, idx.data(), 640 * 350, px.data());
    EXPECT_EQ(px[10 * 640 + 20], argb(36));
    EXPECT_EQ(argb(36), 0xFFFF0000u); // bits rgbRGB: 36 = r + R, bright red
}

TEST_F(frame_fixture, MouseCursorIsTheArrowDrawnOverThePictureOnly)
{
    for (auto& row : m->pages[0])
        for (auto& p : row) p = 2;
    m->mouse_x.store(100);
    m->mouse_y.store(50);
    std::vector<std::uint8_t> idx(640 * 350);
    display::compose_page(*m, true, idx.data());
    auto at = [&](int x, int y) { return idx[std::size_t(y * 640 + x)]; };
    // Outline black, inside white, beside it untouched.
    EXPECT_EQ(at(100, 50), 0);
    EXPECT_EQ(at(100, 51), 0);
    EXPECT_EQ(at(101, 51), 15);
    EXPECT_EQ(at(102, 51), 0);
    EXPECT_EQ(at(103, 51), 2);
    EXPECT_EQ(at(101, 58), 15);
    EXPECT_EQ(at(109, 58), 0);
    EXPECT_EQ(at(110, 58), 2);
    EXPECT_EQ(at(99, 50), 2);
    // Video memory itself holds no cursor.
    EXPECT_EQ(m->pages[0][50][100], 2);
    // At the corner the arrow is cut off, not wrapped.
    m->mouse_x.store(639);
    m->mouse_y.store(349);
    display::compose_page(*m, true, idx.data());
    EXPECT_EQ(at(639, 349), 0);
    EXPECT_EQ(at(0, 0), 2);
    // Positions at the ends of their range (the channel may hold anything)
    // draw nothing; one just off the top-left still shows its last pixels.
    const int far[][2] = {{INT32_MAX, 5}, {5, INT32_MAX}, {INT32_MIN, INT32_MIN}, {-16, 0}, {640, 0}};
    for (const auto& p : far) {
        m->mouse_x.store(p[0]);
        m->mouse_y.store(p[1]);
        display::compose_page(*m, true, idx.data());
        EXPECT_EQ(std::count(idx.begin(), idx.end(), 2), 640 * 350) << p[0] << "," << p[1];
    }
    m->mouse_x.store(-1);
    m->mouse_y.store(-1);
    display::compose_page(*m, true, idx.data());
    EXPECT_EQ(at(0, 0), 15);
}

TEST_F(frame_fixture, CursorShowsOnlyWhileTheDriverSaysSo)
{
    struct {
        std::uint32_t mode, reset;
        std::int32_t counter;
        bool shown;
    } cases[] = {
        {pc::mode_graphics, 1, 0, true}, {pc::mode_graphics, 1, -1, false}, {pc::mode_graphics, 0, 0, false},
        {pc::mode_text, 1, 0, false},    {pc::mode_graphics, 1, 2, true},
    };
    for (const auto& c : cases) {
        m->video_mode.store(c.mode);
        m->driver_reset.store(c.reset);
        m->cursor_counter.store(c.counter);
        EXPECT_EQ(display::mouse_cursor_shown(*m), c.shown) << c.mode << " " << c.reset << " " << c.counter;
    }
}

// Text mode 3 of the EGA: cells of 8 x 14 pixels, the underline cursor on
// rows 11 and 12 of its cell, colours through the machine's palette.
TEST_F(frame_fixture, TextScreenShowsColoursCursorAndBlink)
{
    m->video_mode.store(pc::mode_text);
    m->text[2][3] = {'A', 0x1E};        // yellow on blue
    m->text[4][5] = {'B', 0x80 | 0x0F}; // blinking white
    m->cursor_x.store(10);
    m->cursor_y.store(12);
    constexpr int ch = 14;
    std::vector<std::uint8_t> idx(640 * 350);
    std::vector<std::uint32_t> px(640 * 350);
    auto colour = [&](int i) { return argb(m->palette[i].load()); };
    auto at = [&](int row, int col, int y) { return px[std::size_t((row * ch + y) * 640 + col * 8)]; };
    auto cell_colours = [&](int row, int col) {
        std::vector<std::uint32_t> seen;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < 8; ++x) {
                std::uint32_t c = px[std::size_t((row * ch + y) * 640 + col * 8 + x)];
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    display::compose_text(*m, true, true, idx.data(), px.data());
    std::vector<std::uint32_t> yellow_blue{colour(1), colour(14)};
    std::sort(yellow_blue.begin(), yellow_blue.end());
    EXPECT_EQ(cell_colours(2, 3), yellow_blue);
    EXPECT_EQ(colour(6), 0xFFAA5500u); // brown, not dark yellow
    // The cursor is an underline in the cell's colour.
    EXPECT_EQ(at(12, 10, 11), colour(7));
    EXPECT_EQ(at(12, 10, 12), colour(7));
    EXPECT_EQ(at(12, 10, 13), colour(0));
    EXPECT_EQ(at(12, 10, 5), colour(0));
    EXPECT_EQ(cell_colours(4, 5).size(), 2u);
    display::compose_text(*m, false, false, idx.data(), px.data());
    EXPECT_EQ(at(12, 10, 11), colour(0));
    EXPECT_EQ(cell_colours(4, 5).size(), 1u); // blinking character hidden
    m->cursor_visible.store(0);
    display::compose_text(*m, true, true, idx.data(), px.data());
    EXPECT_EQ(at(12, 10, 11), colour(0));
    // A palette set before the change to text mode shows there too.
    m->palette[1].store(4);
    display::compose_text(*m, true, true, idx.data(), px.data());
    EXPECT_EQ(at(2, 3, 0), argb(4));
}

// A screenshot of the text screen is the picture the window shows.
TEST(TextScreen, HeadlessShotIsTheWindowsFrame)
{
    pc::machine& m = harness::local_machine();
    pc::textmode(pc::C80);
    pc::console_write("Tellora 1993\nC:\\> dir");
    for (int c = 0; c < 7; ++c) m.text[0][c].attr = 0x1E; // yellow on blue
    m.text[1][0].attr = 0x8F;                             // blinking white
    pc::gotoxy(5, 7);
    std::string path = harness::scratch_dir("text-shot") + "/shot.png";
    ASSERT_TRUE(pc::write_shot(path, 0));
    std::vector<std::uint8_t> shot;
    std::vector<pc::rgb> pal;
    int w = 0, h = 0;
    ASSERT_TRUE(pc::read_png_indexed(path, shot, w, h, pal));
    ASSERT_EQ(w, display::text_frame_width);
    ASSERT_EQ(h, display::text_frame_height);
    std::vector<std::uint8_t> idx(std::size_t(w) * h);
    std::vector<std::uint32_t> frame(std::size_t(w) * h);
    display::compose_text(m, true, true, idx.data(), frame.data());
    int differ = 0, lit = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        pc::rgb c = pal[shot[i]];
        std::uint32_t v = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        if (v != frame[i]) ++differ;
        if (shot[i] != 0) ++lit;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(lit, 200);
}

} // namespace
