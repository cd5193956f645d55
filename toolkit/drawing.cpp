#include "toolkit/drawing.h"

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/traits.h"

namespace toolkit {

void open_graphics()
{
    bool checked = traits().graphics_checked;
    if (checked) pc::closegraph();
    pc::registerbgidriver(pc::EGAVGA_driver);
    int driver = pc::EGA, mode = pc::EGAHI;
    pc::initgraph(&driver, &mode, "");
    if (!checked) return;
    int result = pc::graphresult();
    if (result != pc::grOk) {
        pc::printf("%s", pc::grapherrormsg(result));
        if (traits().graphics_failure_exits) pc::exit(0);
    }
}

void clear_box(int x1, int y1, int x2, int y2)
{
    pc::setfillstyle(pc::SOLID_FILL, pc::BLACK);
    pc::setcolor(pc::BLACK);
    pc::bar(x1, y1, x2, y2);
}

void framed_bar(int x1, int y1, int x2, int y2, int fill_colour, int frame_colour)
{
    pc::setfillstyle(pc::SOLID_FILL, fill_colour);
    pc::bar(x1, y1, x2, y2);
    pc::setcolor(frame_colour);
    pc::rectangle(x1, y1, x2, y2);
}

} // namespace toolkit
