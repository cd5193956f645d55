#include "toolkit/outline.h"

#include <cmath>
#include <cstdio>

#include "platform/graphics.h"
#include "toolkit/fail.h"

namespace toolkit {

std::int16_t outline_origin_x = 0;
std::int16_t outline_origin_y = 0;
float outline_scale_x = 1.0f;
float outline_scale_y = 1.0f;

// The scale is a 32-bit float; the product is formed in double precision,
// as the PC's floating-point unit forms it, and floored.
int scaled_x(int x)
{
    return static_cast<std::int16_t>(outline_origin_x + static_cast<int>(std::floor(x * static_cast<double>(outline_scale_x))));
}

int scaled_y(int y)
{
    return static_cast<std::int16_t>(outline_origin_y + static_cast<int>(std::floor(y * static_cast<double>(outline_scale_y))));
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

void load_outline(const char* name)
{
    std::FILE* f = std::fopen(name, "rb");
    if (!f) fail_open(name);
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // The buffer holds 500 bytes: a longer file is read only that far.
    static std::int16_t buffer[250];
    long want = size / 2 > 250 ? 250 : size / 2;
    std::size_t got = std::fread(buffer, 2, static_cast<std::size_t>(want), f);
    std::fclose(f);
    draw_outline(buffer, static_cast<int>(got) - 1);
}

} // namespace toolkit
