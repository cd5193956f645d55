// The anthem records of anthems.dat: a two-byte little-endian length, then
// that many characters of tune.
#pragma once

#include <cstddef>

namespace toolkit {

// The characters of a record the players keep; the rest is skipped.
constexpr std::size_t anthem_capacity = 1234;

// Reads record n (counted from 1) into tune, at most size - 1 characters and
// a terminating zero. The records are read from the start, each over the one
// before, so past the end of the file the last record read stays; a record
// longer than the buffer is cut to it and the rest of it skipped. A missing
// file ends the program through fail_open.
void read_anthem(int n, char* tune, std::size_t size);

} // namespace toolkit
