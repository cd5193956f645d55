#include "geography/views.h"

#include <cstdint>
#include <string>

#include "geography/map_seeds.h"
#include "geography/view_recipes.h"
#include "platform/graphics.h"
#include "toolkit/fail.h"
#include "toolkit/input.h"
#include "toolkit/outline.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"

namespace geography {

namespace {

// The outline file as read by the last view, and how many words of each
// block it really held (a short file leaves the rest unread).
std::int16_t map_data[map_words];
int block_start[map_blocks];
int block_present[map_blocks];

void read_map()
{
    static std::uint8_t bytes[map_words * 2];
    std::size_t got = toolkit::read_data_file("mapdataa", bytes, sizeof bytes);
    if (std::string why = map_problem(bytes, got); !why.empty()) toolkit::fail_damaged("mapdataa", "mapdataa " + why);
    take_map(bytes, got);
}

// Draws the first `pairs` pairs of a block (all of it for 0), as far as the
// file held it.
void draw_block(int block, int pairs)
{
    int b = block - 1;
    int words = pairs > 0 && pairs * 2 < block_words[b] ? pairs * 2 : block_words[b];
    if (words > block_present[b]) words = block_present[b] & ~1;
    if (words >= 2) toolkit::draw_outline(map_data + block_start[b], words - 1);
}

void frame_of(const view_recipe& r)
{
    pc::setcolor(pc::WHITE);
    pc::rectangle(r.window_x, r.window_y, r.frame_right, r.window_y + window_height - 1);
}

void run_fills(int view)
{
    const view_fills& f = view_fill_table[view];
    for (int i = 0; i < f.count; ++i) {
        const view_step& s = f.steps[i];
        switch (s.kind) {
        case step_country: fill_country(s.a, s.colour); break;
        case step_fill:
            pc::setfillstyle(pc::SOLID_FILL, s.colour);
            pc::floodfill(s.a, s.b, pc::WHITE);
            break;
        case step_outline: toolkit::fill_outline(s.a, s.b, s.colour, pc::WHITE, pc::SOLID_FILL); break;
        }
    }
}

} // namespace

std::string map_problem(const std::uint8_t* data, std::size_t size)
{
    if (size != map_words * 2)
        return "is " + std::to_string(size) + " bytes, not the " + std::to_string(map_words * 2) + " of the map";
    auto value = [&](int w) { return static_cast<std::int16_t>(data[2 * w] | (data[2 * w + 1] << 8)); };
    int at = 0;
    for (int b = 0; b < map_blocks; at += block_words[b], ++b) {
        if (value(at) >= 0 || value(at + 1) >= 0)
            return "has a block that does not start with a move (block " + std::to_string(b + 1) + ")";
        for (int i = at; i < at + block_words[b]; ++i)
            if (value(i) < -map_reach || value(i) > map_reach)
                return "has a point far off the map at word " + std::to_string(i);
        // Every move is followed by a line of its block: a move to a move,
        // or to the block's end, draws nothing (a block of 0xFF bytes is
        // all moves).
        for (int i = at; i < at + block_words[b]; i += 2) {
            bool moves = value(i) < 0 && value(i + 1) < 0;
            bool last = i + 2 >= at + block_words[b];
            if (moves && (last || (value(i + 2) < 0 && value(i + 3) < 0)))
                return "has a move that draws nothing at word " + std::to_string(i) + " (block " +
                       std::to_string(b + 1) + ")";
        }
    }
    return {};
}

void take_map(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    for (int b = 0; b < map_blocks; ++b) {
        block_start[b] = static_cast<int>(at);
        block_present[b] = 0;
        for (int i = 0; i < block_words[b] && 2 * (at + 1) <= size; ++i, ++at) {
            map_data[at] = static_cast<std::int16_t>(data[2 * at] | (data[2 * at + 1] << 8));
            ++block_present[b];
        }
        at = static_cast<std::size_t>(block_start[b] + block_words[b]);
    }
}

void draw_country_view(int view, int x, int y)
{
    if (view < 1 || view > overview_view) return;
    read_map();
    draw_taken_view(view, x, y);
}

void draw_taken_view(int view, int x, int y)
{
    if (view < 1 || view > overview_view) return;
    const view_recipe& r = view_recipes[view];
    if (view == overview_view) {
        pc::setactivepage(0);
    } else {
        pc::setactivepage(1);
        pc::cleardevice();
    }
    pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
    pc::setcolor(pc::WHITE);
    toolkit::outline_origin_x = r.origin_x;
    toolkit::outline_origin_y = r.origin_y;
    toolkit::outline_scale_x = r.scale_x;
    toolkit::outline_scale_y = r.scale_y;

    if (view == overview_view) {
        for (int i = 0; i < r.block_count; ++i) draw_block(r.blocks[i].block, r.blocks[i].pairs);
        pc::rectangle(104, 1, 539, 139);
        pc::rectangle(105, 2, 539, 138);
        run_fills(view);
        return;
    }

    if (r.frame_first) frame_of(r);
    for (int i = 0; i < r.block_count; ++i) draw_block(r.blocks[i].block, r.blocks[i].pairs);
    if (!r.frame_first) frame_of(r);
    run_fills(view);

    toolkit::glyph_borrow borrow;
    pc::getimage(r.window_x, r.window_y, r.window_x + window_width - 1, r.window_y + window_height - 1,
                 toolkit::glyph_buffer, sizeof toolkit::glyph_buffer);
    pc::setactivepage(0);
    pc::putimage(x, y, toolkit::glyph_buffer, pc::COPY_PUT, sizeof toolkit::glyph_buffer);
    pc::setcolor(pc::WHITE);
    pc::rectangle(x, y, x + window_width - 1, y + window_height - 1);
}

void fill_country(int country, int colour)
{
    toolkit::mouse_hide();
    if (country >= 1 && country <= 21) {
        for (int i = country_seed_first[country]; i < country_seed_first[country + 1]; ++i) {
            const country_seed& s = country_seeds[i];
            switch (s.kind) {
            case seed_outline: toolkit::fill_outline(s.x, s.y, colour, pc::WHITE, pc::SOLID_FILL); break;
            case seed_screen_fill:
                pc::setfillstyle(pc::SOLID_FILL, colour);
                pc::floodfill(s.x, s.y, pc::WHITE);
                break;
            case seed_screen_pixel: pc::putpixel(s.x, s.y, colour); break;
            }
        }
    }
    toolkit::mouse_show();
}

} // namespace geography
