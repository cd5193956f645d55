// The desktop's script input: keystrokes and clicks go straight into the
// machine, as the display would put them there.
#include "platform/internal.h"
#include "platform/keyboard.h"

namespace pc {

void script_key(machine& m, keystroke k, const std::string&) { store_key(m, k.scan, k.ch); }

void script_click(machine& m, int x, int y, int buttons)
{
    m.mouse_x.store(x);
    m.mouse_y.store(y);
    m.mouse_buttons.store(static_cast<std::uint32_t>(buttons));
    m.mouse_click_pending.store(1);
}

} // namespace pc
