#include "quiz/title_band.h"

#include "platform/graphics.h"
#include "toolkit/text.h"

namespace quiz {

void draw_title_band(const char* title, int mode)
{
    pc::setcolor(pc::WHITE);
    pc::rectangle(0, 0, 639, 30);
    pc::rectangle(3, 3, 635, 26);
    toolkit::draw_text(title, 430, 7, toolkit::big_font, mode);
    pc::setfillstyle(pc::SOLID_FILL, pc::BROWN);
    pc::floodfill(5, 5, pc::WHITE);
    pc::setfillstyle(pc::SOLID_FILL, pc::LIGHTRED);
    pc::floodfill(2, 2, pc::WHITE);
    pc::rectangle(0, 30, 639, 349);
}

} // namespace quiz
