// The web edition's start of a program. The page runs each program of a run
// in a fresh instance of the module, as a fresh process; the machine of the
// run is handed from one instance to the next by the page, so that the
// picture, the keys, the clock and the place in the script carry on as they
// do across exec on the desktop.
#include "platform/boot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/datadir.h"
#include "platform/dos.h"
#include "platform/font_files.h"
#include "platform/internal.h"
#include "platform/web/bridge.h"

namespace pc {

namespace {

machine block{};

bool env_is(const char* name, const char* value)
{
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

[[noreturn]] void fatal(const char* message)
{
    std::fprintf(stderr, "tellora: %s\n", message);
    std::exit(2);
}

void new_run(machine& m)
{
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    init_machine(m);
    attach_machine(&m);
    m.run_start_ns = monotonic_ns();
    m.virtual_clock = env_is("TELLORA_CLOCK", "virtual") ? 1 : 0;
    std::int64_t epoch = 0;
    if (const char* t = std::getenv("TELLORA_TIME"); t && *t) {
        if (!parse_calendar_time(t, epoch))
            fatal("TELLORA_TIME must be a date and time from 1980 to 2107 written as 2026-12-22T01:30:00");
        m.calendar_is_local = 0;
    } else if (m.virtual_clock) {
        parse_calendar_time("1993-01-01T08:00:00", epoch);
    } else {
        epoch = static_cast<std::int64_t>(std::time(nullptr));
        m.calendar_is_local = 1;
    }
    m.epoch_at_start = epoch;
    open_journal();
    load_script();
    if (!enter_data_dir()) fatal("cannot enter the data directory (see TELLORA_DATA)");
    // The page is the monitor; under a test it stands for none, as a
    // headless run on the desktop does.
    m.display_state.store(env_is("TELLORA_DISPLAY", "headless") ? display_none : display_ready);
    m.mouse_hardware.store(env_is("TELLORA_MOUSE", "0") ? 0 : 1);
}

} // namespace

std::string exe_dir()
{
    const char* b = std::getenv("TELLORA_BIN");
    return b && *b ? b : "/bin";
}

void boot(int, char**)
{
    if (machine_attached()) return;
    machine* m = &block;
    if (tellora_machine_restore(m, sizeof(machine)) && m->magic == machine_magic && m->version == machine_version &&
        m->size == sizeof(machine)) {
        attach_machine(m);
        open_journal();
        load_script();
        if (!enter_data_dir()) fatal("cannot enter the data directory (see TELLORA_DATA)");
    } else {
        new_run(*m);
    }
    tellora_machine_at(m, sizeof(machine));
    if (m->mouse_click_pending.exchange(0)) m->mouse_buttons.store(0);
    m->programs.fetch_add(1);
    m->program_pid.store(m->programs.load());
    farcoreleft();
    settle_font_files();
}

} // namespace pc
