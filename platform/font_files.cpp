#include "platform/font_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/datadir.h"
#include "platform/dos.h"
#include "platform/internal.h"
#include "platform/safe_write.h"

namespace pc {

namespace {

bool exists(const char* name)
{
    struct stat st {};
    return ::lstat(name, &st) == 0;
}

// A font file's bytes; nothing longer than a font is read (such a file is
// no copy of a font).
bool font_bytes(const char* name, std::string& out)
{
    return read_file_bounded(name, font_file_bytes, out, nullptr) == read_status::ok;
}

bool step(const font_rename& r, std::string* error)
{
    // The names journalled as DOS renames, as the exchange has always been.
    std::string why;
    bool ok = rename_no_replace(r.from, r.to, &why);
    if (!ok) journal(std::string("rename-failed ") + r.from + " " + r.to);
    if (!ok && error) *error = why;
    return ok;
}

void report(const std::string& why)
{
    if (!why.empty()) std::fprintf(stderr, "tellora: the font files could not be settled: %s\n", why.c_str());
}

void settle_locked()
{
    bool used = exists(used_font_file);
    bool second = exists(second_font_file);
    bool parked = exists(parked_font_file);
    std::string why;
    if (!parked) return; // no exchange was cut off
    if (used && second) {
        // A parked copy of one of the two fonts (left when a copy was made
        // of a half-exchanged directory) is a spare; anything else is not
        // ours and stays.
        std::string p, u, s;
        if (font_bytes(parked_font_file, p) &&
            ((font_bytes(used_font_file, u) && p == u) || (font_bytes(second_font_file, s) && p == s)))
            remove_durably(parked_font_file, &why);
    } else if (!used && second) {
        // Cut off after the first rename: finish it.
        if (step(font_exchange_renames[1], &why)) step(font_exchange_renames[2], &why);
    } else if (used && !second) {
        step(font_exchange_renames[2], &why); // cut off after the second
    } else {
        step({parked_font_file, used_font_file}, &why); // the parked font is the only one
    }
    report(why);
}

bool atomic_exchange_allowed()
{
    // Kill tests take the three-rename way on file systems that could swap.
    const char* v = std::getenv("TELLORA_FAULT_NO_EXCHANGE");
    return !(v && std::strcmp(v, "1") == 0);
}

} // namespace

void settle_font_files()
{
    // Under the lock even when nothing was cut off: an exchange running now
    // is waited for, never seen half-done.
    data_dir_lock lock;
    settle_locked();
}

font_exchange_result exchange_font_files(bool (*whole)(const std::string& name, std::string* why), std::string* error)
{
    data_dir_lock lock;
    settle_locked();
    if (!exists(used_font_file) || !exists(second_font_file)) return font_exchange_result::nothing_to_exchange;
    if (exists(parked_font_file)) {
        if (error) *error = std::string(parked_font_file) + " is in the way of the exchange";
        return font_exchange_result::failed;
    }
    std::string why;
    if (whole && !whole(second_font_file, &why)) {
        if (error) *error = why;
        return font_exchange_result::failed;
    }
    bool unsupported = true;
    if (atomic_exchange_allowed()) {
        if (exchange_durably(used_font_file, second_font_file, &unsupported, &why))
            return font_exchange_result::exchanged;
        if (!unsupported) {
            journal(std::string("exchange-failed ") + used_font_file + " " + second_font_file);
            if (error) *error = why;
            return font_exchange_result::failed;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (step(font_exchange_renames[i], &why)) continue;
        // Undo what was done, so that a failure changes nothing.
        for (int j = i - 1; j >= 0; --j) step({font_exchange_renames[j].to, font_exchange_renames[j].from}, nullptr);
        settle_locked();
        if (error) *error = why;
        return font_exchange_result::failed;
    }
    return font_exchange_result::exchanged;
}

} // namespace pc
