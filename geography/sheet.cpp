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

} // namespace geography
