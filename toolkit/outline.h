// Outline pictures: lists of (x, y) pairs drawn scaled and shifted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace toolkit {

extern std::int16_t outline_origin_x;
extern std::int16_t outline_origin_y;
extern float outline_scale_x;
extern float outline_scale_y;

// Keeps the outline origin and scale for the life of the object and puts
// them back when it ends, around a drawing that sets its own (a flag's
// emblem), so that its caller's stay as they were.
class outline_view_kept {
public:
    outline_view_kept();
    ~outline_view_kept();
    outline_view_kept(const outline_view_kept&) = delete;
    outline_view_kept& operator=(const outline_view_kept&) = delete;

private:
    std::int16_t x_, y_;
    float sx_, sy_;
};

// Screen point of an outline point with the origin and scale in force.
int scaled_x(int x);
int scaled_y(int y);

// Draws points[0..last_index]; a pair with both values negative moves the pen.
void draw_outline(const std::int16_t* points, int last_index);

// Flood-fills at the scaled point of (x, y) up to the border colour.
void fill_outline(int x, int y, int colour, int border, int pattern);

// The screen rectangle (corners included) that an outline picture keeps to
// with the origin and scale in force: its place on its screen.
struct outline_box {
    int x1, y1, x2, y2;
};

// What is wrong with the bytes of an outline file drawn with the origin and
// scale in force, or nothing: whole points, at most 250 values, a first
// point that moves, no move that draws nothing (a move followed by another
// or ending the figure), every point inside `box`.
std::string outline_problem(const std::uint8_t* data, std::size_t size, const outline_box& box);

// Reads an outline file (at most 250 values) and draws it inside `box`; a
// missing file ends the program through fail_open, a damaged one (longer
// than 500 bytes, or with a problem above) through fail_damaged, before
// anything is drawn.
void load_outline(const char* name, const outline_box& box);
// Draws an outline file's bytes as load_outline does, unchecked.
void draw_outline_file(const std::uint8_t* data, std::size_t size);

} // namespace toolkit
