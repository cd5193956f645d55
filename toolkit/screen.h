// Graphics start-up and small drawing helpers every program carries.
#pragma once

namespace toolkit {

void open_graphics();
void clear_box(int x1, int y1, int x2, int y2);

} // namespace toolkit
