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

#include "lessonfiles/lesson_files.h"

namespace lessonedit {

using lessonfiles::max_pages;
using lessonfiles::page_entry;
using lessonfiles::record_bytes;

struct lesson {
    std::string name;                // the base name
    std::vector<page_entry> pages;   // from the header
    std::vector<std::string> groups; // the body's records of each page
};

// A lesson from the bytes of its two files: each header page with the body
// page it opens (lessonfiles::pair_pages). A page the body lacks gets its
// title alone, a page the body ends inside is ended; body pages that no
// header page opens, left behind by an edit that was cut off, are dropped,
// so that the next write repairs the files.
lesson read_lesson(const std::string& name, std::string_view header, std::string_view body);
// True when the lesson has a page of this title.
bool has_title(const lesson& l, const char* title);

std::string header_name(const std::string& base);
std::string body_name(const std::string& base);

// Which file a change of the page count replaces first, so that at every
// moment the body holds every page the header lists, and one more at most:
// the body when a page comes, the header when one goes. Each listed page
// then opens its own text (lessonfiles::pair_pages).
enum class write_order { body_first, header_first };

// Replaces both files of the lesson; a failure ends the editor with its
// message and exit code 1, the files as they were.
void write_lesson(const lesson& l, const std::string& old_header, const std::string& old_body, bool body_existed,
                  write_order order);

} // namespace lessonedit
