#include "lessonedit/map.h"

#include "pictures/pictures.h"
#include "platform/graphics.h"

namespace lessonedit {

void draw_lesson_map()
{
    pictures::set_region_map_view();
    pc::setcolor(pc::WHITE);
    pictures::draw_region_map();
}

} // namespace lessonedit
