#include "quiz/lights.h"

#include "platform/graphics.h"
#include "quiz/state.h"
#include "toolkit/input.h"

namespace quiz {

namespace {

// Squares of 20 pixels; each side's colours repeat every four squares.
constexpr int top_colours[4] = {10, 11, 12, 13};
constexpr int left_colours[4] = {13, 12, 11, 10};
constexpr int bottom_colours[4] = {10, 13, 12, 11};
constexpr int right_colours[4] = {10, 11, 12, 13};

toolkit::pace light_pace{light_step_ms};

void fill_at(int x, int y, int colour)
{
    pc::setfillstyle(pc::SOLID_FILL, colour);
    pc::floodfill(x, y, pc::WHITE);
}

} // namespace

void draw_lights()
{
    pc::setcolor(pc::WHITE);
    pc::rectangle(0, 0, 639, 20);
    pc::rectangle(0, 0, 20, 339);
    pc::rectangle(0, 300, 639, 319);
    pc::rectangle(620, 0, 639, 339);
    for (int x = 0; x <= 620; x += 20) pc::line(x, 0, x, 19);
    for (int i = 0, x = 0; x <= 620; x += 20, ++i) fill_at(x + 1, 1, top_colours[i % 4]);
    for (int y = 20; y <= 320; y += 20) pc::line(0, y, 20, y);
    for (int i = 0, y = 20; y <= 320; y += 20, ++i) fill_at(1, y + 1, left_colours[i % 4]);
    for (int x = 20; x <= 620; x += 20) pc::line(x, 300, x, 319);
    for (int i = 0, x = 20; x <= 620; x += 20, ++i) fill_at(x + 1, 301, bottom_colours[i % 4]);
    for (int y = 20; y <= 320; y += 20) pc::line(620, y, 639, y);
    for (int i = 0, y = 20; y <= 320; y += 20, ++i) fill_at(621, y + 1, right_colours[i % 4]);
}

void cycle_lights()
{
    int first = light_table[0];
    for (int i = 0; i < 3; ++i) light_table[i] = light_table[i + 1];
    light_table[3] = first;
    for (int i = 0; i < 4; ++i) pc::setpalette(10 + i, light_table[i]);
}

void light_step()
{
    if (toolkit::step_due(light_pace)) cycle_lights();
}

} // namespace quiz
