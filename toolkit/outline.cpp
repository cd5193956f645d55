#include "toolkit/outline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics.h"
#include "toolkit/fail.h"

namespace toolkit {

std::int16_t outline_origin_x = 0;
std::int16_t outline_origin_y = 0;
float outline_scale_x = 1.0f;
float outline_scale_y = 1.0f;

outline_view_kept::outline_view_kept()
    : x_(outline_origin_x), y_(outline_origin_y), sx_(outline_scale_x), sy_(outline_scale_y)
{}

outline_view_kept::~outline_view_kept()
{
    outline_origin_x = x_;
    outline_origin_y = y_;
    outline_scale_x = sx_;
    outline_scale_y = sy_;
}

// The scale is a 32-bit float; the product is formed in double precision,
// as the PC's floating-point unit forms it, and floored.
int scaled_x(int x)
{
    return static_cast<std::int16_t>(outline_origin_x +
                                     static_cast<int>(std::floor(x * static_cast<double>(outline_scale_x))));
}

int scaled_y(int y)
{
    return static_cast<std::int16_t>(outline_origin_y +
                                     static_cast<int>(std::floor(y * static_cast<double>(outline_scale_y))));
}

void draw_outline(const std::int16_t* points, int last_index)
{
    for (int i = 0; i + 1 <= last_index; i += 2) {
        int x = points[i], y = points[i + 1];
        if (x < 0 && y < 0)
            pc::moveto(scaled_x(-x), scaled_y(-y));
        else
            pc::lineto(scaled_x(x), scaled_y(y));
    }
}

void fill_outline(int x, int y, int colour, int border, int pattern)
{
    pc::setfillstyle(pattern, colour);
    pc::floodfill(scaled_x(x), scaled_y(y), border);
}

// The buffer holds 500 bytes: a longer file is no outline file.
constexpr std::size_t outline_words = 250;

std::string outline_problem(const std::uint8_t* data, std::size_t size, const outline_box& box)
{
    if (size > outline_words * 2)
        return "is longer than the " + std::to_string(outline_words * 2) + " bytes of an outline";
    if (size % 4 != 0) return "ends inside a point (" + std::to_string(size) + " bytes, not a multiple of 4)";
    if (size == 0) return "holds no point";
    std::size_t points = size / 4;
    auto value = [&](std::size_t w) { return static_cast<std::int16_t>(data[2 * w] | (data[2 * w + 1] << 8)); };
    auto moves = [&](std::size_t k) { return value(2 * k) < 0 && value(2 * k + 1) < 0; };
    if (!moves(0)) return "does not start with a move";
    for (std::size_t k = 0; k < points; ++k) {
        int x = value(2 * k), y = value(2 * k + 1);
        std::string point = "point " + std::to_string(k + 1);
        if (moves(k)) {
            if (k + 1 == points || moves(k + 1)) return "has a move that draws nothing (" + point + ")";
            x = -x;
            y = -y;
        }
        int sx = scaled_x(x), sy = scaled_y(y);
        if (sx < box.x1 || sx > box.x2 || sy < box.y1 || sy > box.y2)
            return "has a point off its picture (" + point + " at " + std::to_string(sx) + "," + std::to_string(sy) +
                   " on the screen)";
    }
    return {};
}

void load_outline(const char* name, const outline_box& box)
{
    std::uint8_t bytes[outline_words * 2];
    std::size_t got = read_data_file(name, bytes, sizeof bytes);
    if (std::string why = outline_problem(bytes, got, box); !why.empty()) fail_damaged(name, name + (" " + why));
    draw_outline_file(bytes, got);
}

void draw_outline_file(const std::uint8_t* data, std::size_t size)
{
    static std::int16_t buffer[outline_words];
    std::size_t words = std::min(size / 2, outline_words);
    std::memcpy(buffer, data, words * 2);
    draw_outline(buffer, static_cast<int>(words) - 1);
}

} // namespace toolkit
