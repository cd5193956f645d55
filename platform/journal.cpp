// The run's journal: one line per event, each starting with the machine's
// time in milliseconds. Every program of the run appends to the same file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/internal.h"

namespace pc {

namespace {
int journal_fd = -1;
std::string journal_path;
} // namespace

void open_journal()
{
    const char* path = std::getenv("TELLORA_JOURNAL");
    if (!path || !*path) return;
    journal_path = path;
    journal_fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (journal_fd < 0) {
        // A run asked for a journal and would lose it: better not to run.
        std::fprintf(stderr, "tellora: cannot open the journal %s (TELLORA_JOURNAL): %s\n", path, std::strerror(errno));
        end_program(2);
    }
}

void journal(const std::string& event)
{
    if (journal_fd < 0 || !machine_attached()) return;
    std::string line = std::to_string(machine_ms()) + " " + event + "\n";
    // One write per line keeps lines whole when several processes append.
    ssize_t r;
    do r = ::write(journal_fd, line.data(), line.size());
    while (r < 0 && errno == EINTR);
    if (r == static_cast<ssize_t>(line.size())) return;
    // A journal that loses events (a full disk, /dev/full) would tell a
    // wrong story: the run ends, as when the journal cannot be opened.
    int err = r < 0 ? errno : ENOSPC;
    journal_fd = -1;
    std::fprintf(stderr, "tellora: cannot write the journal %s (TELLORA_JOURNAL): %s\n", journal_path.c_str(),
                 std::strerror(err));
    end_program(2);
}

} // namespace pc
