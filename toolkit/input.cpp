#include "toolkit/input.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace toolkit {

int mouse_present = 0;

void mouse_init()
{
    pc::mouse_regs r;
    r.ax = 0;
    pc::mouse_driver(r);
    mouse_present = r.ax != 0 ? 1 : 0;
    mouse_show();
}

void mouse_show()
{
    if (!mouse_present) return;
    pc::mouse_regs r;
    r.ax = 1;
    pc::mouse_driver(r);
}

void mouse_hide()
{
    if (!mouse_present) return;
    pc::mouse_regs r;
    r.ax = 2;
    pc::mouse_driver(r);
}

namespace {

// The driver's position and buttons (function 3).
pc::mouse_regs mouse_state()
{
    pc::mouse_regs r;
    r.ax = 3;
    pc::mouse_driver(r);
    return r;
}

} // namespace

int mouse_x() { return mouse_present ? mouse_state().cx : 0; }
int mouse_y() { return mouse_present ? mouse_state().dx : 0; }

void flush_keys()
{
    while (pc::kbhit()) pc::getch();
}

int mouse_poll()
{
    if (!mouse_present) return 0;
    pc::mouse_regs r = mouse_state();
    // The buttons' present state, not presses: a held button stores a key on
    // every poll, and the flush keeps at most that one waiting.
    switch (r.bx) {
    case 1:
        flush_keys();
        pc::bios_store_key(key_click, 0);
        return 1;
    case 2:
        flush_keys();
        pc::bios_store_key(pc::scan_esc, key_esc);
        return 1;
    case 4:
        flush_keys();
        pc::bios_store_key(key_f1, 0);
        return 1;
    default: return 0;
    }
}

int wait_key(int* extended, const std::function<void()>& idle)
{
    while (!pc::kbhit() && !mouse_poll()) {
        if (idle) idle();
    }
    int c = pc::getch();
    *extended = c == 0 ? pc::getch() : 0;
    return c;
}

bool step_due(pace& p)
{
    std::int64_t now = pc::machine_ms();
    if (p.next_ms >= 0 && now < p.next_ms) {
        pc::wake_by(p.next_ms);
        return false;
    }
    p.next_ms = p.next_ms >= 0 && now - p.next_ms < p.period_ms ? p.next_ms + p.period_ms : now + p.period_ms;
    return true;
}

} // namespace toolkit
