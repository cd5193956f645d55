#include "platform/keyboard.h"

namespace pc {

bool store_key(machine& m, std::uint8_t scan, std::uint8_t ch)
{
    m.key_lock.lock();
    bool ok = m.key_count < key_buffer_size;
    if (ok) {
        m.keys[(m.key_head + m.key_count) % key_buffer_size] = {scan, ch};
        ++m.key_count;
    }
    m.key_lock.unlock();
    if (ok) m.key_seq.fetch_add(1);
    return ok;
}

bool take_key(machine& m, keystroke& k)
{
    m.key_lock.lock();
    bool ok = m.key_count > 0;
    if (ok) {
        k = m.keys[m.key_head];
        m.key_head = (m.key_head + 1) % key_buffer_size;
        --m.key_count;
    }
    m.key_lock.unlock();
    return ok;
}

bool peek_key(machine& m, keystroke& k)
{
    m.key_lock.lock();
    bool ok = m.key_count > 0;
    if (ok) k = m.keys[m.key_head];
    m.key_lock.unlock();
    return ok;
}

void clear_keys(machine& m)
{
    m.key_lock.lock();
    m.key_count = 0;
    m.key_lock.unlock();
}

} // namespace pc

namespace pc {

int bios_store_key(int scan, int ch)
{
    return store_key(the_machine(), static_cast<std::uint8_t>(scan), static_cast<std::uint8_t>(ch)) ? 0 : 1;
}

} // namespace pc
