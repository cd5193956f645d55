#include "lessonedit/lesson_files.h"

#include <cstdio>
#include <cstring>
#include <numeric>

#include "lessonedit/whole_files.h"
#include "platform/dos.h"

namespace lessonedit {

lesson read_lesson(const std::string& name, std::string_view header, std::string_view body)
{
    lesson l;
    l.name = name;
    l.pages = lessonfiles::parse_header(header).pages;
    lessonfiles::body b = lessonfiles::parse_body(body);
    std::vector<int> body_of = lessonfiles::pair_pages(l.pages, b.pages);
    for (std::size_t i = 0; i < l.pages.size(); ++i) {
        std::string group;
        if (body_of[i] < 0) {
            group = lessonfiles::record_of(l.pages[i].title);
        } else {
            const lessonfiles::body_page& p = b.pages[static_cast<std::size_t>(body_of[i])];
            group = lessonfiles::page_records(body, p);
            if (p.ended) {
                l.groups.push_back(group);
                continue;
            }
        }
        l.groups.push_back(group + std::string(record_bytes, '\0'));
    }
    return l;
}

bool has_title(const lesson& l, const char* title)
{
    for (const page_entry& p : l.pages)
        if (std::strncmp(p.title, title, lessonfiles::max_title) == 0) return true;
    return false;
}

std::string header_name(const std::string& base) { return base + lessonfiles::header_extension; }
std::string body_name(const std::string& base) { return base + lessonfiles::body_extension; }

void write_lesson(const lesson& l, const std::string& old_header, const std::string& old_body, bool body_existed,
                  write_order order)
{
    struct file {
        std::string name, bytes, old;
        bool existed;
    };
    file header{header_name(l.name), lessonfiles::header_bytes(l.pages), old_header, true};
    file body{body_name(l.name), std::accumulate(l.groups.begin(), l.groups.end(), std::string()), old_body,
              body_existed};
    file& first = order == write_order::body_first ? body : header;
    file& second = order == write_order::body_first ? header : body;
    std::string error;
    if (!replace_whole(first.name, first.bytes, &error)) write_failed(first.name, error);
    if (!replace_whole(second.name, second.bytes, &error)) {
        // Put the first file back, so that both stay as they were.
        std::string ignored;
        if (first.existed)
            replace_whole(first.name, first.old, &ignored);
        else
            pc::remove(first.name.c_str());
        write_failed(second.name, error);
    }
}

} // namespace lessonedit
