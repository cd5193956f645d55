// How the history module reads the lesson files (their format is in
// lessonfiles/): whole, and only as far as a lesson file can reach.
#pragma once

#include <string>
#include <string_view>

#include "history/state.h"
#include "lessonfiles/lesson_files.h"

namespace history {

// The longest lesson file: a longer one is no lesson file.
constexpr std::size_t lesson_file_limit = 65536;

// How reading a lesson file went; `why` says what is wrong for the error
// output.
enum class lesson_read { ok, missing, damaged };
// Reads a lesson file whole into `bytes`, never more than the limit and
// one byte. Missing: no file of that name (nor a link to one). Damaged:
// there, but longer than the limit (a link to /dev/zero, a huge sparse
// file), a directory, or unreadable.
lesson_read read_lesson_file(const char* name, std::string& bytes, std::string& why);
// The same for a file that the module cannot go on without: a damaged one
// ends the program through fail_damaged; false when it is missing.
bool read_lesson_file(const char* name, std::string& bytes);

// Lines of a page that the hidden page can hold (line k at y 10 + 20 k).
constexpr int page_lines_max = 17;

struct body_page {
    bool found = false; // the file reaches page p (its title record)
    char title[lessonfiles::record_bytes] = {};
    int lines = 0; // lines kept (at most page_lines_max)
    char line[page_lines_max][lessonfiles::record_bytes] = {};
};

// Page p of a body file. A page cut off by the end of the file ends there;
// a page beyond the end (or p < 0) is not found and comes back empty; lines
// past the hidden page's room are left out.
void read_body_page(std::string_view bytes, int p, body_page& out);

// An added lesson's header, and the body page that each of its pages opens.
struct lesson_header {
    int announced = 0; // the count the header gives
    int pages = 0;     // pages read: title and marker both complete
    char title[lessonfiles::max_pages][lessonfiles::title_bytes] = {};
    marker markers[lessonfiles::max_pages + 1] = {};
    int body_of[lessonfiles::max_pages] = {}; // -1: the body lacks the page
};

// Reads a header and pairs its pages with the body's. At most 11 pages are
// read (a header announcing more is shown with its first 11); a marker off
// the screen is no marker.
void read_header(std::string_view header, std::string_view body, lesson_header& out);

} // namespace history
