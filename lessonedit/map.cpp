#include "lessonedit/map.h"

#include "platform/graphics.h"

namespace lessonedit {

void draw_lesson_map()
{
    pc::setcolor(15);
    pc::rectangle(3, 1, 638, 151);
    pc::rectangle(4, 2, 637, 152);
}

} // namespace lessonedit
