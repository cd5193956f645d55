// The web edition's part of a run. The page runs each program of a run in a
// fresh instance of the module, as a fresh process; the machine of the run
// is handed from one instance to the next by the page, so that the picture,
// the keys, the clock and the place in the script carry on as they do
// across exec on the desktop.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/web/bridge.h"

namespace pc {

namespace {

machine block{};

} // namespace

std::string exe_dir()
{
    const char* b = std::getenv("TELLORA_BIN");
    return b && *b ? b : "/bin";
}

namespace backend {

void prepare_process() {}

// The page signs the device in to a class; the module has no settings of
// its own.
std::string setting_error() { return {}; }

machine* inherited_machine()
{
    machine* m = &block;
    if (tellora_machine_restore(m, sizeof(machine)) && m->magic == machine_magic && m->version == machine_version &&
        m->size == sizeof(machine))
        return m;
    return nullptr;
}

// Each program is a fresh instance, in the file system's root.
bool joined_program_in_data_dir() { return false; }

machine* new_machine()
{
    std::memset(static_cast<void*>(&block), 0, sizeof block);
    return &block;
}

// The page hands the machine on (machine_attached_done); the environment
// carries nothing.
void hand_on_new_run() {}

void start_display(machine& m, bool headless, bool no_mouse)
{
    // The page is the monitor; under a test it stands for none, as a
    // headless run on the desktop does.
    m.display_state.store(headless ? display_none : display_ready);
    m.mouse_hardware.store(no_mouse ? 0 : 1);
}

void machine_attached_done(machine& m) { tellora_machine_at(&m, sizeof(machine)); }

// The programs of a run are counted; the count stands for a process id.
std::uint32_t program_id() { return the_machine().programs.load(); }

void fatal_exit(int code) { std::exit(code); }

// The page keeps the script as the run's first program read it and gives
// every later program the same file.
bool hand_on_script(const std::string&) { return true; }

} // namespace backend

} // namespace pc
