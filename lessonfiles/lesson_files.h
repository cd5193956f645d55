// The files of the history module's lessons, as the lesson editor writes
// them, the history module reads them and lesson-tool compiles them:
//
// - the lesson catalogue "lesson.sav": the count of lessons as a decimal
//   number, then per lesson its 20 title bytes and its 13 name bytes, raw;
// - a lesson header (NAME.hdr): the page count written with " %d ", then per
//   page its 20 title bytes, raw, and its marker point written with
//   " %d %d " (x, then y);
// - a body file (NAME.bdy, and the built-in lessons' files): 31-byte
//   records, per page a title record, its line records and an end record
//   (a record whose second byte is 0).
//
// The readers take any bytes and stay inside them; the writers give what
// the readers read back. Nothing here opens a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lessonfiles {

// Field sizes: a body record, a title in the catalogue and the header, a
// lesson name in the catalogue (the name, its extension and the zero).
inline constexpr int record_bytes = 31;
inline constexpr int title_bytes = 20;
inline constexpr int name_bytes = 13;
// The longest text a record holds; the longest title a header holds.
inline constexpr int max_text = record_bytes - 1;
inline constexpr int max_title = title_bytes - 1;
// Limits: lessons in the catalogue, pages of an added lesson (the history
// module lists them with the entry that shows them all), lines of a page
// (the 16th is the last that the viewer's hidden page holds whole) and
// characters of a lesson name.
inline constexpr int max_lessons = 12;
inline constexpr int max_pages = 11;
inline constexpr int max_lines = 16;
inline constexpr int max_name = 8;

// The files: the catalogue, and each lesson's two files, its name with these
// extensions.
inline constexpr const char* catalogue_name = "lesson.sav";
inline constexpr const char* header_extension = ".hdr";
inline constexpr const char* body_extension = ".bdy";

// The name rule, for lesson names and for the other base names the
// programs turn into file names (question banks): 1 to 8 of A-Z, a-z, 0-9,
// '_' and '-', so that no name can leave the current directory.
bool name_char(int c);
bool valid_name(std::string_view name);
// A name field: a valid name ended by a zero byte inside its bytes.
bool valid_name_field(const char* field, int bytes);

// ---- The catalogue ----

struct catalogue {
    int count = 0;
    char titles[max_lessons][title_bytes] = {};
    char names[max_lessons][name_bytes] = {};
};

// Why an entry of the catalogue was left out when it was read.
enum class left_out_reason {
    bad_name,     // its name breaks the name rule
    cut_off,      // the file ends inside it or before it
    beyond_limit, // the count announces more than 12 lessons
};

// Why, in words for a console line.
const char* left_out_text(left_out_reason r);

struct left_out_entry {
    int entry; // counted from 1
    left_out_reason reason;
};

struct catalogue_read {
    catalogue lessons;                    // the entries that were read
    std::vector<left_out_entry> left_out; // those that were not, in order
    bool count_unreadable = false;        // no count: the records were counted by the size
    bool extra_bytes = false;             // bytes after the last announced entry
    // True when every byte of the file went into `lessons`: saving them
    // then loses nothing.
    bool whole() const { return left_out.empty() && !count_unreadable && !extra_bytes; }
};

// Reads what can be read: a last entry that misses only padding after its
// name's zero byte is kept; a count that does not parse is taken from the
// file's size.
catalogue_read parse_catalogue(std::string_view bytes);
std::string catalogue_bytes(const catalogue& c);

// ---- A lesson header ----

struct page_entry {
    char title[title_bytes] = {};
    int x = -1, y = -1;
};

struct header {
    int announced = 0;             // the count the header gives (0 when it does not parse)
    std::vector<page_entry> pages; // the pages it holds whole, at most as many as announced
};

// Reads the conversions of the C library: the count with " %d ", each title
// as 20 raw bytes (ended inside them), each marker with " %d %d ". The pages
// stop at the first one cut off or not parsed.
header parse_header(std::string_view bytes);
std::string header_bytes(const std::vector<page_entry>& pages);

// ---- A body file ----

// A page as the viewer shows it: a title and lines, each the text of its
// record up to its zero byte (at most 30 characters). An empty line is an
// empty string.
struct page {
    std::string title;
    std::vector<std::string> lines;
    friend bool operator==(const page&, const page&) = default;
};

struct body_page {
    page text;
    std::size_t first_record = 0; // its title record
    std::size_t records = 0;      // its records, the end record included
    bool ended = true;            // false: the file ends inside the page
};

struct body {
    std::vector<body_page> pages;
    std::vector<std::size_t> unended_records; // records without a zero byte (from 0)
    std::size_t tail_bytes = 0;               // bytes after the last whole record
};

// Reads any bytes as a body file, never beyond their end; a short last
// record is not read.
body parse_body(std::string_view bytes);
// The records of page p (title to end record), as raw bytes.
std::string page_records(std::string_view bytes, const body_page& p);
// The bytes of a body file of these pages; texts longer than 30 characters
// are cut there.
std::string body_bytes(const std::vector<page>& pages);
// One record of a text: an empty text is a zero first byte and a nonzero
// second byte, so that it does not end the page.
std::string record_of(std::string_view text);

// ---- Header pages and body pages ----

// The body page that each header page opens, or -1 when the body has none
// for it. When both files list as many pages, page i opens body page i.
// When they differ (an edit that was cut off between replacing the two
// files: each edit replaces them in an order that leaves the body with one
// page more than the header), each header page opens the next body page
// whose title record holds its title, so that every listed page opens its
// own text. The lesson editor keeps the titles of a lesson apart, which
// makes this exact.
std::vector<int> pair_pages(const std::vector<page_entry>& header_pages, const std::vector<body_page>& body_pages);
// True when a header title and a body page's title are the same title.
bool same_title(const page_entry& header_page, const body_page& body_page);

} // namespace lessonfiles
