// Review pictures of the history module's tests: a page of the test's own
// machine written as a PNG in the screen's colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/png.h"

namespace history_test {

inline bool write_review(const std::string& name, int page)
{
    std::filesystem::create_directories(HISTORY_REVIEW_DIR);
    std::vector<pc::rgb> pal;
    const pc::palettetype* d = pc::getdefaultpalette();
    for (int i = 0; i < 16; ++i) pal.push_back(pc::ega_colour(d->colors[i]));
    std::vector<std::uint8_t> px(640 * 350);
    int was = pc::getactivepage();
    pc::setactivepage(page);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) px[y * 640 + x] = static_cast<std::uint8_t>(pc::getpixel(x, y));
    pc::setactivepage(was);
    return pc::write_png_indexed(std::string(HISTORY_REVIEW_DIR) + "/" + name, px.data(), 640, 350, pal);
}

} // namespace history_test
