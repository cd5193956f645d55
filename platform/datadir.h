#pragma once

#include <string>

namespace pc {

// Where the installation's data are (read-only).
std::string shipped_data_dir();
// Where the user's copy lives ($XDG_DATA_HOME/tellora).
std::string user_data_dir();
// Makes the run's data directory current: TELLORA_DATA, else the user's
// copy, seeded from the shipped data. False when that fails.
bool enter_data_dir();

// The lock of the data directory (the current directory), held for the life
// of the object: runs sharing the directory take it around every change that
// reads files and writes them again (an exchange of the fonts, an edit of a
// lesson or of the catalogue) and around every read that such a change could
// meet half-done, so that none sees another's half-done work. A lock taken
// while the process holds it already shares the one held (one thread).
class data_dir_lock {
public:
    data_dir_lock();
    ~data_dir_lock();
    data_dir_lock(const data_dir_lock&) = delete;
    data_dir_lock& operator=(const data_dir_lock&) = delete;
};
// Whether this process holds the lock.
bool data_dir_locked();

} // namespace pc
