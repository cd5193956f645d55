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

} // namespace pc
