// The suite's icon: the geography module's banner map of the Arab countries
// (the picture of map.dat, in the atlas colours on the sea) on a rounded
// tile with a yellow frame, as the module's menu shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/icon/picture.h"

namespace icon {

// A picture of colour indices in the default EGA palette.
struct indexed {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;
};

// The banner picture of a map.dat file (the first of its two images); false
// when the file is missing or too short, or the picture shows no land.
bool read_banner(const std::string& path, indexed& banner);

// The icon at size x size pixels, with anti-aliased edges and transparency
// outside the tile.
picture draw_icon(const indexed& banner, int size);

// The icon for a launcher that cuts its own shape (a circle, a squircle):
// the whole square in the sea's colour, opaque, with the tile inside the
// middle four fifths that every such shape keeps.
picture draw_maskable(const indexed& banner, int size);

// The same icon as SVG: the tile, and the map as one path per colour in
// whole banner pixels.
std::string icon_svg(const indexed& banner);

} // namespace icon
