#include "lessonedit/map.h"

#include "history/pictures.h"
#include "platform/graphics.h"

namespace lessonedit {

void draw_lesson_map()
{
    history::set_region_map_view();
    pc::setcolor(pc::WHITE);
    history::draw_region_map();
}

} // namespace lessonedit
