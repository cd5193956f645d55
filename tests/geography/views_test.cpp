// The map views drawn on the platform: every area a recipe fills is closed
// and ends up in its colour, the pasted picture and the pages are as the
// module expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "geography/map_seeds.h"
#include "geography/view_recipes.h"
#include "geography/views.h"
#include "platform/graphics.h"
#include "tests/harness/harness.h"
#include "tests/harness/suite.h"
#include "toolkit/outline.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"

using namespace geography;

namespace {

constexpr int white = 15, black = 0, red = 4, yellow = 14;

struct page_copy {
    std::vector<std::uint8_t> px;
    std::uint8_t at(int x, int y) const { return px[y * 640 + x]; }
};

class Views : public ::testing::Test {
protected:
    pc::machine* m = nullptr;
    void SetUp() override { m = &harness::local_screen(); }
    page_copy page(int p) const
    {
        const std::uint8_t* b = &m->pages[p][0][0];
        return {std::vector<std::uint8_t>(b, b + 640 * 350)};
    }
    void paint(int p, std::uint8_t colour)
    {
        std::uint8_t* b = &m->pages[p][0][0];
        std::fill(b, b + 640 * 350, colour);
    }
};

// The outline file as the test reads it.
std::vector<std::int16_t> map_file()
{
    std::string s = harness::read_file("mapdataa");
    std::vector<std::int16_t> w(s.size() / 2);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<std::int16_t>(static_cast<unsigned char>(s[2 * i]) |
                                         (static_cast<unsigned char>(s[2 * i + 1]) << 8));
    return w;
}

// Draws a view's blocks and frame on the active page from the tables, the
// way its recipe does, without its fills.
void draw_outlines(int view, const std::vector<std::int16_t>& map)
{
    const view_recipe& r = view_recipes[view];
    toolkit::outline_origin_x = r.origin_x;
    toolkit::outline_origin_y = r.origin_y;
    toolkit::outline_scale_x = r.scale_x;
    toolkit::outline_scale_y = r.scale_y;
    pc::setcolor(white);
    auto frame = [&] {
        if (view == overview_view) {
            pc::rectangle(104, 1, 539, 139);
            pc::rectangle(105, 2, 539, 138);
        } else {
            pc::rectangle(r.window_x, r.window_y, r.frame_right, r.window_y + window_height - 1);
        }
    };
    if (r.frame_first) frame();
    for (int i = 0; i < r.block_count; ++i) {
        int start = 0;
        for (int b = 1; b < r.blocks[i].block; ++b) start += block_words[b - 1];
        int words = block_words[r.blocks[i].block - 1];
        if (r.blocks[i].pairs) words = r.blocks[i].pairs * 2;
        toolkit::draw_outline(map.data() + start, words - 1);
    }
    if (!r.frame_first) frame();
}

// The screen points a fill step floods from.
std::vector<std::pair<int, int>> step_points(const view_step& s)
{
    std::vector<std::pair<int, int>> out;
    if (s.kind == step_fill)
        out.push_back({s.a, s.b});
    else if (s.kind == step_outline)
        out.push_back({toolkit::scaled_x(s.a), toolkit::scaled_y(s.b)});
    else
        for (int i = country_seed_first[s.a]; i < country_seed_first[s.a + 1]; ++i) {
            const country_seed& c = country_seeds[i];
            if (c.kind == seed_outline)
                out.push_back({toolkit::scaled_x(c.x), toolkit::scaled_y(c.y)});
            else
                out.push_back({c.x, c.y});
        }
    return out;
}

// The inside of the frame that the fills of a view may reach.
struct box {
    int x1, y1, x2, y2;
};
box fill_box(int view)
{
    if (view == overview_view) return {106, 3, 538, 137};
    const view_recipe& r = view_recipes[view];
    return {r.window_x + 1, r.window_y + 1, r.frame_right - 1, r.window_y + window_height - 2};
}

} // namespace

// Each fill, replayed on its own, floods only pixels inside the frame, never
// reaches a seed of a fill of another colour (so no two areas of different
// colours are joined), and the finished view has every seed in its colour
// and no black pixel left inside its window.
TEST_F(Views, EveryFilledAreaIsClosedAndTakesItsColour)
{
    const auto map = map_file();
    ASSERT_EQ(map.size(), static_cast<std::size_t>(map_words));
    for (int view = 1; view <= overview_view; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        pc::setactivepage(1);
        pc::cleardevice();
        draw_outlines(view, map);
        const view_fills& f = view_fill_table[view];
        ASSERT_GT(f.count, 0);
        const box b = fill_box(view);
        for (int i = 0; i < f.count; ++i) {
            const view_step& s = f.steps[i];
            page_copy before = page(1);
            auto pts = step_points(s);
            if (s.kind == step_country) {
                for (int k = country_seed_first[s.a]; k < country_seed_first[s.a + 1]; ++k) {
                    const country_seed& c = country_seeds[k];
                    if (c.kind == seed_outline) toolkit::fill_outline(c.x, c.y, s.colour, white, pc::SOLID_FILL);
                }
            } else if (s.kind == step_outline) {
                toolkit::fill_outline(s.a, s.b, s.colour, white, pc::SOLID_FILL);
            } else {
                pc::setfillstyle(pc::SOLID_FILL, s.colour);
                pc::floodfill(s.a, s.b, white);
            }
            page_copy after = page(1);
            int changed = 0;
            bool outside = false;
            for (int y = 0; y < 350; ++y)
                for (int x = 0; x < 640; ++x)
                    if (before.at(x, y) != after.at(x, y)) {
                        ++changed;
                        if (x < b.x1 || x > b.x2 || y < b.y1 || y > b.y2) outside = true;
                    }
            EXPECT_GT(changed, 0) << "fill " << i << " coloured nothing";
            EXPECT_FALSE(outside) << "fill " << i << " left the frame";
            // No seed of a fill of another colour lies in the area just filled.
            for (int j = 0; j < f.count; ++j) {
                if (f.steps[j].colour == s.colour) continue;
                for (auto [x, y] : step_points(f.steps[j])) {
                    if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) {
                        EXPECT_EQ(after.at(x, y), before.at(x, y)) << "fill " << i << " reached the seed of fill " << j;
                    }
                }
            }
        }
        page_copy done = page(1);
        for (int i = 0; i < f.count; ++i) {
            for (auto [x, y] : step_points(f.steps[i])) {
                if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2 && done.at(x, y) != white) {
                    EXPECT_EQ(done.at(x, y), f.steps[i].colour) << "seed of fill " << i;
                }
            }
        }
        if (view != overview_view) {
            const view_recipe& r = view_recipes[view];
            int blacks = 0, reds = 0;
            for (int y = r.window_y + 1; y < r.window_y + window_height - 1; ++y)
                for (int x = r.window_x + 1; x < r.window_x + window_width - 1; ++x) {
                    blacks += done.at(x, y) == black;
                    reds += done.at(x, y) == red;
                }
            EXPECT_EQ(blacks, 0);
            EXPECT_GT(reds, 0) << "the country of the view is not red";
        }
    }
}

// The overview as the selection screen colours it: country 1 red, the others
// yellow, every country's seed in its own area, nothing black left on the map.
TEST_F(Views, OverviewTakesEveryCountry)
{
    paint(0, black);
    draw_country_view(overview_view, 0, 0);
    fill_country(1, red);
    for (int c = 2; c <= 21; ++c) fill_country(c, yellow);
    page_copy p = page(0);
    int blacks = 0;
    for (int y = 3; y <= 137; ++y)
        for (int x = 106; x <= 538; ++x) blacks += p.at(x, y) == black;
    EXPECT_EQ(blacks, 0);
    for (int c = 1; c <= 21; ++c) {
        for (int i = country_seed_first[c]; i < country_seed_first[c + 1]; ++i) {
            const country_seed& s = country_seeds[i];
            int x = s.kind == seed_outline ? toolkit::scaled_x(s.x) : s.x;
            int y = s.kind == seed_outline ? toolkit::scaled_y(s.y) : s.y;
            EXPECT_EQ(p.at(x, y), c == 1 ? red : yellow) << "country " << c;
        }
    }
    // Selecting another country recolours exactly its area.
    page_copy before = page(0);
    fill_country(1, yellow);
    fill_country(7, red);
    page_copy after = page(0);
    int to_red = 0, other = 0;
    for (int i = 0; i < 640 * 350; ++i) {
        if (before.px[i] == after.px[i]) continue;
        if (after.px[i] == red)
            ++to_red;
        else if (!(before.px[i] == red && after.px[i] == yellow))
            ++other;
    }
    EXPECT_GT(to_red, 100);
    EXPECT_EQ(other, 0);
}

// The overview draws only in the band y 1 to 139 of page 0.
TEST_F(Views, OverviewStaysInItsBand)
{
    paint(0, 8);
    paint(1, 8);
    draw_country_view(overview_view, 0, 0);
    EXPECT_EQ(pc::getactivepage(), 0);
    page_copy p0 = page(0), p1 = page(1);
    for (int x = 0; x < 640; ++x) {
        EXPECT_EQ(p0.at(x, 0), 8) << x;
        for (int y = 140; y < 350; ++y) ASSERT_EQ(p0.at(x, y), 8) << x << "," << y;
    }
    for (int i = 0; i < 640 * 350; ++i) ASSERT_EQ(p1.px[i], 8);
}

// A country view lands as a 175 x 143 picture with its white frame on the
// border pixels, leaves page 0 active and the big font usable, and the next
// view leaves nothing of it on page 1.
TEST_F(Views, CountryViewIsPastedInItsFrame)
{
    toolkit::setup_font_stash();
    ASSERT_EQ(toolkit::no_stash, 0);
    for (int i = 0; i < toolkit::glyph_buffer_words; ++i) toolkit::glyph_buffer[i] = static_cast<std::uint16_t>(i * 7);
    toolkit::stash_font();
    for (int view = 1; view < overview_view; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        paint(0, 8);
        const int x = view % 2 ? 225 : 40, y = view % 2 ? 35 : 40;
        draw_country_view(view, x, y);
        EXPECT_EQ(pc::getactivepage(), 0);
        EXPECT_EQ(toolkit::outline_scale_x, view_recipes[view].scale_x);
        EXPECT_EQ(toolkit::outline_origin_y, view_recipes[view].origin_y);
        for (int i = 0; i < toolkit::stash_words; ++i)
            ASSERT_EQ(toolkit::glyph_buffer[i], static_cast<std::uint16_t>(i * 7)) << "font word " << i;
        page_copy p0 = page(0), p1 = page(1);
        const view_recipe& r = view_recipes[view];
        for (int dy = -1; dy <= window_height; ++dy)
            for (int dx = -1; dx <= window_width; ++dx) {
                int sx = x + dx, sy = y + dy;
                bool border = dx == 0 || dy == 0 || dx == window_width - 1 || dy == window_height - 1;
                bool inside = dx >= 0 && dy >= 0 && dx < window_width && dy < window_height;
                if (!inside)
                    ASSERT_EQ(p0.at(sx, sy), 8) << dx << "," << dy;
                else if (border)
                    ASSERT_EQ(p0.at(sx, sy), white) << dx << "," << dy;
                else
                    ASSERT_EQ(p0.at(sx, sy), p1.at(r.window_x + dx, r.window_y + dy)) << dx << "," << dy;
            }
    }
    // Two views in a row: page 1 holds the second exactly as if alone.
    draw_country_view(5, 225, 35);
    draw_country_view(11, 225, 35);
    page_copy twice = page(1);
    paint(1, 8);
    draw_country_view(11, 225, 35);
    EXPECT_EQ(twice.px, page(1).px);
}

// Without a stash the view marks the big font for loading again.
TEST_F(Views, WithoutStashTheFontIsMarkedForReload)
{
    toolkit::no_stash = 1;
    toolkit::big_font_loaded = 1;
    draw_country_view(3, 225, 35);
    EXPECT_EQ(toolkit::big_font_loaded, 0);
    // Whichever font the buffer held: the small one is read again too, not
    // drawn from the map's bytes.
    toolkit::load_small_font();
    draw_country_view(3, 225, 35);
    EXPECT_EQ(toolkit::small_font_loaded, 0);
    toolkit::no_stash = 0;
}

// A short, long or damaged outline file is refused as a missing one is (its
// name, exit code 2), never drawn as a blank or broken map.
TEST_F(Views, DamagedOutlineFileEndsThroughTheFileError)
{
    const std::string full = harness::read_file("mapdataa");
    auto with_words = [&](std::size_t w, std::initializer_list<std::int16_t> values) {
        std::string s = full;
        for (std::int16_t v : values) {
            s.at(2 * w) = static_cast<char>(v & 0xff);
            s.at(2 * w + 1) = static_cast<char>((v >> 8) & 0xff);
            ++w;
        }
        return s;
    };
    struct row {
        const char* what;
        std::string bytes;
        const char* says;
    } rows[] = {
        {"empty", "", "is 0 bytes"},
        {"cut short", full.substr(0, 2001), "is 2001 bytes"},
        {"one byte long", full + "x", "longer than the 3080 bytes"},
        {"all zeros", std::string(full.size(), '\0'), "does not start with a move"},
        {"block 3 starts with a line", with_words(208 + 146, {10}), "(block 3)"},
        {"a point far off", with_words(500, {30000}), "far off the map at word 500"},
        {"every byte 0xFF: moves only", std::string(full.size(), '\xff'), "draws nothing at word 0 .block 1."},
        {"a move ending block 2", with_words(352, {-5, -5}), "draws nothing at word 352 .block 2."},
    };
    for (const row& w : rows) {
        harness::write_file("mapdataa", w.bytes);
        EXPECT_EXIT(draw_country_view(overview_view, 0, 0), ::testing::ExitedWithCode(2), w.says) << w.what;
    }
    harness::write_file("mapdataa", full);
    EXPECT_EQ(map_problem(reinterpret_cast<const std::uint8_t*>(full.data()), full.size()), "");
}

TEST_F(Views, MissingOutlineFileEndsThroughTheFileError)
{
    std::remove("mapdataa");
    EXPECT_EXIT(draw_country_view(1, 225, 35), ::testing::ExitedWithCode(2), "");
}
