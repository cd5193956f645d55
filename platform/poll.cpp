// Polling for input: the quit flag, the script and the idle rule.
//
// The programs busy-wait on kbhit and the mouse. A poll that finds nothing,
// when the program has not waited (or, in real time, drawn) since its
// previous poll, yields about a millisecond: in real time the processor
// sleeps, in virtual time the clock moves on. A menu that only waits then
// costs almost nothing, and its virtual time still passes.
#include <time.h>

#include "platform/internal.h"

namespace pc {

namespace {
bool waited = false;
bool drew = false;
int empty_polls = 0;
int idle_yields = 0; // yields in a row without anything else happening
} // namespace

void note_wait() { waited = true; }

void note_draw()
{
    drew = true;
    the_machine().change.fetch_add(1, std::memory_order_relaxed);
}

void poll_begin(bool take_script)
{
    machine& m = the_machine();
    if (m.quit.load()) end_program(0);
    if (take_script) script_service();
}

void poll_done(bool found)
{
    bool busy = waited || (drew && !virtual_time());
    waited = drew = false;
    if (found || busy) {
        empty_polls = 0;
        idle_yields = 0;
        return;
    }
    // A few empty polls in a row make an idle loop (a menu polls the keyboard
    // and the mouse on each pass); a handful between a tune's tokens do not.
    if (++empty_polls < 4) return;
    empty_polls = 0;
    idle_yield_done();
    if (virtual_time()) {
        advance_virtual(1000);
    } else {
        // After half a second of nothing, two milliseconds a time: still
        // quick to answer a key, and half the wake-ups.
        timespec ts {0, ++idle_yields > 500 ? 2000000 : 1000000};
        nanosleep(&ts, nullptr);
    }
}

} // namespace pc
