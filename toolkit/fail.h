#pragma once

#include <cstddef>
#include <string>

namespace toolkit {

// Says on the graphics screen, in Arabic in the big glyph font, that a file
// cannot be used: the layout text `first`, the file's name in Latin letters
// beneath it, the layout text `second`, and `latin` in English at the foot;
// the words stay a few seconds. False, with nothing drawn, outside graphics
// or where the glyph font itself cannot be read (the Latin lines of the
// caller are then all there is).
bool show_file_error(const char* name, const char* first, const char* second, const char* latin);

// Tells which data file could not be opened (in Arabic first, as above),
// leaves graphics, says it again in Latin on the text screen, exits with 2.
[[noreturn]] void fail_open(const char* name);

// A data file that is there but damaged (too long for its format, cut short,
// or holding what its format does not allow) ends the program as a missing
// one does, after saying on the error output what is wrong with it.
[[noreturn]] void fail_damaged(const char* name, const std::string& why);

// Reads a data file that its format limits to `limit` bytes into `buf` and
// returns how many it held. A file that cannot be opened ends the program
// through fail_open; one that is longer than the limit (or cannot be read)
// through fail_damaged.
std::size_t read_data_file(const char* name, void* buf, std::size_t limit);

} // namespace toolkit
