// The lesson files the history module reads: body files of pages, the lesson
// catalogue "lesson.sav" and the lesson headers. The readers only read; they
// keep to their buffers whatever the files hold.
#pragma once

#include <cstdio>

#include "history/state.h"

namespace history {

// Body file: 31-byte records. Page n is a title record, line records, and an
// end record (any record whose second byte is 0).
constexpr int record_bytes = 31;
// Lines of a page that the hidden page can hold (line k at y 10 + 20 k).
constexpr int page_lines_max = 17;

struct body_page {
    bool found = false; // the file reaches page p (its title record)
    char title[record_bytes + 1] = {};
    int lines = 0; // lines kept (at most page_lines_max)
    char line[page_lines_max][record_bytes + 1] = {};
};

// Reads page p from the start of the file. A page cut off by the end of the
// file ends there; a page beyond the end is not found and comes back empty;
// a record without its zero byte inside it ends after 30 characters; lines
// past the hidden page's room are read and skipped.
void read_body_page(std::FILE* f, int p, body_page& out);

// Catalogue "lesson.sav": a count, then records of a 20-byte title and a
// 13-byte name.
constexpr int catalogue_max = 12;
constexpr int title_bytes = 20;
constexpr int name_bytes = 13;
constexpr int lesson_name_max = 8;

struct catalogue {
    int count = 0; // lessons kept
    char title[catalogue_max][title_bytes] = {};
    char name[catalogue_max][name_bytes] = {};
};

// True for a lesson name the program may turn into a file name: 1 to 8
// characters of A-Z, a-z, 0-9, '_' and '-', ended by a zero byte within the
// field.
bool valid_lesson_name(const char* field, int field_bytes);

// Reads the catalogue. Records whose name is not a valid lesson name are
// skipped: `skipped` is called with the record's number (counted from 1)
// for each. A count below 0 reads as 0, above 12 as 12; a count larger than
// the records present keeps those present.
void read_catalogue(std::FILE* f, catalogue& out, void (*skipped)(int record));

// Lesson header: the page count, then for each page a 20-byte title and its
// marker's x and y.
constexpr int header_pages_max = 11;

struct lesson_header {
    int announced = 0; // the count the header gives
    int pages = 0;     // pages read: title and marker both complete
    char title[header_pages_max][title_bytes] = {};
    marker markers[header_pages_max + 1] = {};
};

// Reads a header. At most 11 pages are read (a header announcing more is
// shown with its first 11); a count that does not parse, or is negative,
// reads as 0; the pages stop at the first title or marker that is cut off
// or does not parse.
void read_header(std::FILE* f, lesson_header& out);

} // namespace history
