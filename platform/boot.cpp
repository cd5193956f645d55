// The start of every program: it joins the machine of its run, or starts a
// new run (the settings checked, the machine, the clock, the journal, the
// script, the data directory, the display). The backend supplies where the
// machine comes from and goes to, and the display.
#include "platform/boot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/backend.h"
#include "platform/datadir.h"
#include "platform/dos.h"
#include "platform/font_files.h"
#include "platform/internal.h"
#include "platform/settings.h"

namespace pc {

namespace {

bool fresh_run = false;

bool env_is(const char* name, const char* value)
{
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

[[noreturn]] void fatal(const char* message)
{
    std::fprintf(stderr, "tellora: %s\n", message);
    backend::fatal_exit(2);
}

void new_run()
{
    if (std::string e = run_setting_error(); !e.empty()) fatal(e.c_str());
    if (std::string e = backend::setting_error(); !e.empty()) fatal(e.c_str());
    machine* m = backend::new_machine();
    if (!m) fatal("cannot create the machine's memory");
    init_machine(*m);
    attach_machine(m);
    m->run_start_ns = monotonic_ns();
    m->virtual_clock = env_is("TELLORA_CLOCK", "virtual") ? 1 : 0;
    std::int64_t epoch = 0;
    if (const char* t = std::getenv("TELLORA_TIME"); t && *t) { // empty: not set
        if (!parse_calendar_time(t, epoch))
            fatal("TELLORA_TIME must be a date and time from 1980 to 2107 written as 2026-12-22T01:30:00");
        m->calendar_is_local = 0;
    } else if (m->virtual_clock) {
        parse_calendar_time("1993-01-01T08:00:00", epoch);
    } else {
        epoch = static_cast<std::int64_t>(std::time(nullptr));
        m->calendar_is_local = 1;
    }
    m->epoch_at_start = epoch;
    backend::hand_on_new_run();
    fresh_run = true;
    open_journal();
    load_script();
    if (!enter_data_dir()) fatal("cannot enter the data directory (see TELLORA_DATA)");
    backend::start_display(*m, env_is("TELLORA_DISPLAY", "headless"), env_is("TELLORA_MOUSE", "0"));
}

} // namespace

void boot(int, char**)
{
    if (machine_attached()) return;
    backend::prepare_process();
    machine* m = backend::inherited_machine();
    if (m) {
        attach_machine(m);
        open_journal();
        load_script();
        if (!backend::joined_program_in_data_dir() && !enter_data_dir())
            fatal("cannot enter the data directory (see TELLORA_DATA)");
    } else {
        new_run();
        m = &the_machine();
    }
    backend::machine_attached_done(*m);
    // A click that the previous program saw pressed is over.
    if (m->mouse_click_pending.exchange(0)) m->mouse_buttons.store(0);
    m->programs.fetch_add(1);
    m->program_pid.store(backend::program_id());
    farcoreleft(); // a far heap setting that cannot be used ends the run now
    // Headless in virtual time only a script (or the test harness) can give
    // input: without one the program would wait for ever, its clock racing.
    if (fresh_run && m->virtual_clock && m->display_state.load() == display_none && !script_active())
        fatal("a headless run in virtual time needs an input script (TELLORA_KEYS): without one no input can ever "
              "come");
    // Whatever the program reads, the fonts are whole and in place first.
    settle_font_files();
}

} // namespace pc
