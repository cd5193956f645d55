// The body file of a lesson: 31-byte records, per page a title record, its
// line records and an end record (a record whose second byte is 0). An empty
// line is a record with a zero first byte and a nonzero second byte.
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
// without its zero byte is read to its 31st byte, a page that the file ends
// inside is ended there, a short last record is ignored; each is warned of.
decoded decode_body(const unsigned char* data, std::size_t size);

} // namespace lessons
