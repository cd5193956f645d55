// Polling for input: the quit flag, the display, the script and the idle rule.
//
// The programs busy-wait on kbhit and the mouse. A poll that finds nothing,
// when the program has not waited (or, in real time, drawn) since its
// previous poll, is part of an idle loop. A few of those in a row yield: in
// virtual time the clock moves on by a millisecond; in real time the program
// sleeps on the machine's input word until the display reports input, or
// until the next thing it waits for (a script's `wait`), at most half a second. A menu
// that only waits then costs almost nothing, and its virtual time still
// passes.
#include <poll.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/internal.h"

namespace pc {

namespace {

bool waited = false;
bool drew = false;
int empty_polls = 0;
int found_polls_in_wait = 0;
int discarding = 0; // depth of discard_input_begin
std::int64_t display_checked_ns = 0;
std::int64_t wake_by_us = -1; // an animation's next step, or none

constexpr std::int64_t longest_sleep_ns = 500 * 1000 * 1000;
constexpr std::int64_t display_check_ns = 200 * 1000 * 1000;

// The display holds the read end of the run's pipe while it lives; when it
// dies (killed, or its X server gone), the end closes and the program ends
// the run instead of going on with no window.
void check_display(machine& m)
{
    if (m.display_state.load() != display_ready) return;
    std::int64_t now = monotonic_ns();
    if (now - display_checked_ns < display_check_ns) return;
    display_checked_ns = now;
    const char* fd_text = std::getenv("TELLORA_RUN_FD");
    if (!fd_text) return;
    pollfd p{std::atoi(fd_text), 0, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)) != 0) {
        std::fprintf(stderr, "tellora: the display has gone away (tellora-display ended); the run ends\n");
        m.display_state.store(display_failed);
        end_program(3);
    }
}

// Real time: sleeps until the display reports input, or the script's next
// deadline, or at most longest_sleep_ns.
void sleep_for_input(machine& m)
{
    std::uint32_t seq = m.input_seq.load();
    if (script_input_pending()) return;
    std::int64_t sleep_ns = longest_sleep_ns;
    if (m.script_waiting) sleep_ns = std::min(sleep_ns, (m.script_wait_until_us - now_us()) * 1000);
    if (m.display_state.load() != display_ready && !script_active()) sleep_ns = longest_sleep_ns;
    if (wake_by_us >= 0) sleep_ns = std::min(sleep_ns, (wake_by_us - now_us()) * 1000);
    wake_by_us = -1;
    if (sleep_ns <= 0) return;
    futex_wait(m.input_seq, seq, sleep_ns);
}

} // namespace

void note_wait() { waited = true; }

void wake_by(std::int64_t ms) { wake_by_us = ms * 1000; }

void note_draw()
{
    drew = true;
    the_machine().change.fetch_add(1, std::memory_order_relaxed);
}

void discard_input_begin() { ++discarding; }
void discard_input_end()
{
    if (discarding > 0) --discarding;
}

void poll_begin(bool take_script)
{
    machine& m = the_machine();
    if (m.quit.load()) end_program(0);
    check_display(m);
    // The polls of a cue that throws its keys away take no input from the
    // script (its waits and shots go on): the script's next key waits for
    // the program to read input again.
    if (take_script) script_service(discarding > 0);
}

void poll_done(bool found)
{
    machine& m = the_machine();
    bool busy = waited || (drew && !virtual_time());
    waited = drew = false;
    // A held button is input at every poll, and the keys it makes keep the
    // program busy; a script's `wait` must pass however the buttons stand,
    // so while one is pending a few polls in a row move the clock whatever
    // they find.
    if (found && !busy && virtual_time() && m.script_waiting) {
        if (++found_polls_in_wait >= 4) {
            found_polls_in_wait = 0;
            advance_virtual(1000);
        }
    }
    if (found || busy) {
        empty_polls = 0;
        return;
    }
    // A few empty polls in a row make an idle loop (a menu polls the keyboard
    // and the mouse on each pass); a handful between a tune's tokens do not.
    if (++empty_polls < 4) return;
    empty_polls = 0;
    idle_yield_done();
    if (virtual_time())
        advance_virtual(1000);
    else
        sleep_for_input(m);
}

} // namespace pc
