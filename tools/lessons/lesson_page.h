// A lesson page as the history module's body file holds it: a title and its
// lines, all layout text. An empty line is an empty string.
#pragma once

#include <string>
#include <vector>

#include "lessonfiles/lesson_files.h"

namespace lessons {

// One record of a body file, the longest text it holds and the lines a
// page may have: the limits of the lesson files.
inline constexpr int record_size = lessonfiles::record_bytes;
inline constexpr int max_text = lessonfiles::max_text;
inline constexpr int max_lines = lessonfiles::max_lines;

using page = lessonfiles::page;

// A message about a place in a file; line 0 means the file as a whole.
struct note {
    int line = 0;
    std::string message;
};

} // namespace lessons
