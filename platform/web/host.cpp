// The web edition's host: the browser's clock, and waiting that gives the
// browser its turn (Asyncify), so that a program that waits costs nothing.
#include "platform/host.h"

#include <emscripten.h>

#include "platform/web/bridge.h"

namespace pc {

std::int64_t monotonic_ns() { return static_cast<std::int64_t>(emscripten_get_now() * 1e6); }

void futex_wait(std::atomic<std::uint32_t>& word, std::uint32_t expected, std::int64_t timeout_ns)
{
    if (word.load() != expected) return;
    double ms = timeout_ns < 0 ? -1.0 : static_cast<double>(timeout_ns) / 1e6;
    tellora_wait_word(reinterpret_cast<std::uint32_t*>(&word), expected, ms);
}

void futex_wake(std::atomic<std::uint32_t>&) { tellora_wake(); }

void sleep_until_ns(std::int64_t ns)
{
    // At least one turn for the browser, then until the time has come.
    std::int64_t left = ns - monotonic_ns();
    do {
        tellora_wait_word(nullptr, 0, left > 0 ? static_cast<double>(left) / 1e6 : 0.0);
        left = ns - monotonic_ns();
    } while (left > 0);
}

int exec_program(const char* path, char* const argv[])
{
    int argc = 0;
    while (argv[argc]) ++argc;
    tellora_exec(path, argc, argv);
    // The page starts the program afresh once this one has gone.
    emscripten_force_exit(0);
    return -1;
}

void note_unsaved_changes(bool unsaved) { tellora_unsaved(unsaved ? 1 : 0); }

} // namespace pc
