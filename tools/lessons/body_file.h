// The lesson tool's view of a body file (the format is in lessonfiles/):
// its pages, and warnings about what a damaged file lacks.
#pragma once

#include "tools/lessons/lesson_page.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lessons {

// The bytes of a body file. The pages must satisfy the limits of
// lesson_page.h (compile_source ensures it).
std::string encode_body(const std::vector<page>& pages);

struct decoded {
    std::vector<page> pages;
    std::vector<note> warnings; // `line` is the record number, from 1
};

// Reads any byte string as a body file, never beyond its end: a record
// without its zero byte is read to its 30th byte (as the history module
// shows it), a page that the file ends inside is ended there, a short last
// record is ignored; each is warned of.
decoded decode_body(const unsigned char* data, std::size_t size);

} // namespace lessons
