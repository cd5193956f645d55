#include "quiz/title_band.h"

#include "platform/graphics.h"
#include "toolkit/text.h"

namespace quiz {

void draw_title_band(const char* title, int mode)
{
    pc::setcolor(15);
    pc::rectangle(0, 0, 639, 30);
    pc::rectangle(3, 3, 635, 26);
    toolkit::draw_text(title, 430, 7, 0, mode);
    pc::setfillstyle(pc::SOLID_FILL, 6);
    pc::floodfill(5, 5, 15);
    pc::setfillstyle(pc::SOLID_FILL, 12);
    pc::floodfill(2, 2, 15);
    pc::rectangle(0, 30, 639, 349);
}

} // namespace quiz
