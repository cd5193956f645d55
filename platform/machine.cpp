#include "platform/machine.h"

#include "platform/host.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace pc {

namespace {
machine* attached = nullptr;
}

machine& the_machine() { return *attached; }
bool machine_attached() { return attached != nullptr; }

void attach_machine(machine* m) { attached = m; }

int create_machine_fd()
{
    int fd = memfd_create("tellora-machine", 0);
    if (fd < 0) return -1;
    if (ftruncate(fd, static_cast<off_t>(sizeof(machine))) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

machine* map_machine(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) < sizeof(machine)) return nullptr;
    void* p = mmap(nullptr, sizeof(machine), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return nullptr;
    auto* m = static_cast<machine*>(p);
    if (m->magic != 0 && (m->magic != machine_magic || m->version != machine_version || m->size != sizeof(machine))) {
        munmap(p, sizeof(machine));
        return nullptr;
    }
    return m;
}

void init_machine(machine& m)
{
    // A fresh memfd is all zeros, which is a valid state for every field.
    for (int i = 0; i < 16; ++i) m.palette[i].store(default_palette[i]);
    for (auto& row : m.text)
        for (auto& cell : row) cell = {' ', 0x07};
    m.video_mode.store(mode_text);
    m.cursor_visible.store(1);
    m.cursor_counter.store(-1);
    m.mouse_x.store(320);
    m.mouse_y.store(175);
    m.sample_rate_milli.store(0);
    m.size = sizeof(machine);
    m.version = machine_version;
    m.magic = machine_magic;
}

// The backend's clock, in the machine's terms (the same for both).
std::int64_t machine_time_us(const machine& m)
{
    if (m.virtual_clock != 0) return m.clock_us.load(std::memory_order_relaxed);
    return (monotonic_ns() - m.run_start_ns) / 1000;
}

} // namespace pc
