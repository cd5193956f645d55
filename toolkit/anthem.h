// The anthem records of anthems.dat: a two-byte little-endian length, then
// that many characters of tune.
#pragma once

#include <cstddef>
#include <cstdint>

namespace toolkit {

// The characters of a record the players keep; the rest is skipped.
constexpr std::size_t anthem_capacity = 1234;

// The file holds one record for each of the 21 countries, each at most a
// length word and 65535 characters: nothing longer is an anthem file.
constexpr int anthem_records = 21;
constexpr std::size_t anthem_file_limit = anthem_records * (2 + 65535);

// Record n (counted from 1) of the file's bytes into tune, which holds
// anthem_capacity + 1 characters; the tune always ends within it. The
// records are taken from the start, each over the one before, so past the
// end of the file the last record taken stays; a record longer than the
// buffer is cut to it and the rest of it skipped.
void anthem_record(const std::uint8_t* file, std::size_t size, int n, char* tune);

// Reads "anthems.dat" and takes record n from it as anthem_record does. A
// missing file, or one longer than the 21 records can be, ends the program
// through fail_open.
void read_anthem(int n, char* tune);

} // namespace toolkit
