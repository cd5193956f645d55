#include "tests/main/main_run.h"

namespace maintest {

// Corners of the boxes: white inside, the shadow below right.
bool main_menu_shown(const harness::run& r)
{
    return r.pixel(0, 172, 87) == 15 && r.pixel(0, 468, 213) == 7 && r.pixel(0, 170, 85) == 6;
}

bool exit_menu_shown(const harness::run& r)
{
    return r.pixel(0, 127, 142) == 15 && r.pixel(0, 398, 218) == 7 && r.pixel(0, 125, 140) == 6;
}

// A point of each bar where no letter is drawn: white, or black inverted.
bool main_row_inverted(const harness::run& r, int row) { return r.pixel(0, 175, 111 + 25 * row + 2) == 0; }
bool exit_row_inverted(const harness::run& r, int row) { return r.pixel(0, 128, 166 + 25 * row + 2) == 0; }

int window_step(const harness::run& r, int y0, int y1, int from)
{
    for (int i = from; i <= 116; ++i) {
        bool same = true;
        for (int y = y0; y <= y1 && same; ++y)
            for (int x = 0; x <= 215 && same; ++x)
                same = r.pixel(0, 220 + x, 175 + y) == r.pixel(1, 200 + x, 2 * i + y);
        if (same) return i;
    }
    return 0;
}

std::string data_file(const harness::run& r, const std::string& name) { return harness::read_file(r.dir + "/" + name); }
std::string shipped(const std::string& name) { return harness::read_file(harness::source_data_dir() + "/" + name); }

} // namespace maintest
