#include "geography/sheet_parts.h"

#include "platform/graphics.h"
#include "toolkit/drawing.h"
#include "toolkit/text.h"

namespace geography {

void cut_country_map() { pc::getimage(225, 35, 399, 177, toolkit::glyph_buffer, sizeof toolkit::glyph_buffer); }

void paste_country_map(int x, int y)
{
    pc::putimage(x, y, toolkit::glyph_buffer, pc::COPY_PUT, sizeof toolkit::glyph_buffer);
}

void draw_title_band()
{
    toolkit::framed_bar(5, 3, 634, 31, pc::WHITE, pc::BROWN);
    pc::line(6, 322, 634, 322);
}

} // namespace geography
