// A lesson's two files, read and rebuilt whole in memory.
//
// The header file (name.hdr) holds the page count written with " %d ", then
// per page its 20 title bytes and its marker point written with " %d %d ".
// The body file (name.bdy) holds 31-byte records: per page a title record,
// its line records and an end record (a record whose second byte is 0).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lessonedit {

constexpr int record_bytes = 31;
// The history module lists at most 11 pages of a lesson (with the entry
// that shows them all).
constexpr int max_pages = 11;

struct page_entry {
    char title[20] = {};
    int x = -1, y = -1;
};

struct lesson {
    std::string name;                // the base name
    std::vector<page_entry> pages;   // from the header
    std::vector<std::string> groups; // the body's record group of each page
};

// The pages a header lists: as many as its count says and its bytes hold.
std::vector<page_entry> parse_header(std::string_view bytes);
std::string header_bytes(const std::vector<page_entry>& pages);
// The body's record groups, read as the history module reads them: a title
// record, then records up to and including the first end record. A group
// that the file ends inside is not a page.
std::vector<std::string> parse_body(std::string_view bytes);
std::string body_bytes(const std::vector<std::string>& groups);

// Gives the body exactly one group per header page: a group beyond the
// header's count is dropped, a missing one becomes the page's title alone.
void match_body(lesson& l);

std::string header_name(const std::string& base);
std::string body_name(const std::string& base);

// Which file a change of the page count replaces first, so that at every
// moment the header lists no page that the body lacks: the body when a
// page comes, the header when one goes.
enum class write_order { body_first, header_first };

// Replaces both files of the lesson; a failure ends the editor with its
// message and exit code 1, the files as they were.
void write_lesson(const lesson& l, const std::string& old_header, const std::string& old_body, bool body_existed,
                  write_order order);

} // namespace lessonedit
