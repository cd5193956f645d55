// The mouse driver (interrupt 0x33), functions 0 to 3.
#pragma once

namespace pc {

struct mouse_regs {
    int ax = 0;
    int bx = 0;
    int cx = 0;
    int dx = 0;
};

// ax = 0: reset; answers ax 0xFFFF (present, bx buttons) or 0 (none).
// ax = 1 / 2: show / hide the cursor (the driver counts them).
// ax = 3: position (cx, dx in pixels) and buttons (bx: 1 left, 2 right, 4 middle).
void mouse_driver(mouse_regs& r);

} // namespace pc
