// A lesson page as the history module's body file holds it: a title and its
// lines, all layout text. An empty line is an empty string.
#pragma once

#include <string>
#include <vector>

namespace lessons {

// One record of a body file: the text and its zero byte.
inline constexpr int record_size = 31;
// The longest text a record holds (the title included).
inline constexpr int max_text = record_size - 1;
// The lines a page may have: the viewer draws line k at y = 10 + 20k on the
// hidden page, and a big-font glyph is 21 rows high, so the 16th line is the
// last that the 350 rows of the page hold whole.
inline constexpr int max_lines = 16;

struct page {
    std::string title;
    std::vector<std::string> lines;
};

// A message about a place in a file; line 0 means the file as a whole.
struct note {
    int line = 0;
    std::string message;
};

} // namespace lessons
