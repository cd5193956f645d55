#include "geography/sheet.h"

#include "platform/graphics.h"
#include "toolkit/text.h"

namespace geography {

void cut_country_map()
{
    pc::getimage(225, 35, 399, 177, toolkit::glyph_buffer, sizeof toolkit::glyph_buffer);
}

void paste_country_map(int x, int y)
{
    pc::putimage(x, y, toolkit::glyph_buffer, pc::COPY_PUT, sizeof toolkit::glyph_buffer);
}

void draw_title_band()
{
    pc::setfillstyle(pc::SOLID_FILL, 15);
    pc::bar(5, 3, 634, 31);
    pc::setcolor(6);
    pc::rectangle(5, 3, 634, 31);
    pc::line(6, 322, 634, 322);
}

} // namespace geography
