// The web edition's script input. Under a browser test the script's keys and
// clicks are given by the browser itself (the test presses the key or clicks
// the canvas through the DevTools protocol, and the page's handlers store
// it), so that a test goes through the same input path as a pupil; the
// program waits, as at a poll with nothing typed, until it is there.
#include <cstdio>

#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/web/bridge.h"

namespace pc {

void script_key(machine& m, keystroke k, const std::string& name)
{
    if (!tellora_real_input()) {
        store_key(m, k.scan, k.ch);
        return;
    }
    std::uint32_t seq = m.key_seq.load();
    tellora_request_input("key", name.c_str(), 0, 0, 0);
    while (m.key_seq.load() == seq) futex_wait(m.key_seq, seq, -1);
    keystroke got{};
    if (peek_key(m, got) && (got.scan != k.scan || got.ch != k.ch))
        std::fprintf(stderr, "tellora: the browser typed %u/%u for the key %s, not %u/%u\n", got.scan, got.ch,
                     name.c_str(), k.scan, k.ch);
}

void script_click(machine& m, int x, int y, int buttons)
{
    if (!tellora_real_input()) {
        m.mouse_x.store(x);
        m.mouse_y.store(y);
        m.mouse_buttons.store(static_cast<std::uint32_t>(buttons));
        m.mouse_click_pending.store(1);
        return;
    }
    tellora_request_input("click", "", x, y, buttons);
    while (m.mouse_click_pending.load() == 0) futex_wait(m.mouse_click_pending, 0, -1);
}

} // namespace pc
