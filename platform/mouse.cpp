#include "platform/mouse.h"

#include "platform/internal.h"

namespace pc {

void mouse_driver(mouse_regs& r)
{
    machine& m = the_machine();
    switch (r.ax) {
    case 0:
        if (!m.mouse_hardware.load()) {
            r.ax = 0;
            r.bx = 0;
            return;
        }
        m.driver_reset.store(1);
        m.cursor_counter.store(-1);
        if (m.display_state.load() == display_none) {
            m.mouse_x.store(320);
            m.mouse_y.store(175);
        }
        m.change.fetch_add(1);
        r.ax = 0xFFFF;
        r.bx = 3;
        return;
    case 1:
        if (m.cursor_counter.load() < 0) m.cursor_counter.fetch_add(1);
        m.change.fetch_add(1);
        return;
    case 2:
        m.cursor_counter.fetch_sub(1);
        m.change.fetch_add(1);
        return;
    case 3: {
        poll_begin(false);
        // A click of the script is seen pressed by one read and released by
        // the next, as a quick real click is.
        if (m.mouse_click_pending.load() == 2) {
            m.mouse_buttons.store(0);
            m.mouse_click_pending.store(0);
        } else if (m.mouse_click_pending.load() == 1) {
            m.mouse_click_pending.store(2);
        }
        std::uint32_t b = m.mouse_buttons.load();
        r.bx = static_cast<int>(b);
        r.cx = m.mouse_x.load();
        r.dx = m.mouse_y.load();
        poll_done(b != 0);
        return;
    }
    default: return;
    }
}

} // namespace pc
