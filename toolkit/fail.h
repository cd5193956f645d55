#pragma once

namespace toolkit {

// Leaves graphics, tells which data file could not be opened, exits with 2.
[[noreturn]] void fail_open(const char* name);

} // namespace toolkit
