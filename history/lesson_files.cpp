#include "history/lesson_files.h"

#include "history/class_lessons.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/dos.h"
#include "toolkit/fail.h"

namespace history {

lesson_read read_lesson_file(const char* name, std::string& bytes, std::string& why)
{
    std::string_view given = name;
    if (given.substr(0, class_prefix.size()) == class_prefix) {
        if (class_lesson_file(given.substr(class_prefix.size()), bytes)) return lesson_read::ok;
        why = std::string(given.substr(class_prefix.size())) + " is not among the class's lessons";
        return lesson_read::missing;
    }
    switch (pc::read_file_bounded(name, lesson_file_limit, bytes, &why)) {
    case pc::read_status::ok: return lesson_read::ok;
    case pc::read_status::cannot_open: {
        // Not there at all, or there and not to be opened (a loop of
        // links, no permission).
        struct stat st {};
        if (::lstat(name, &st) != 0 && errno == ENOENT) return lesson_read::missing;
        return lesson_read::damaged;
    }
    case pc::read_status::too_long:
    case pc::read_status::failed: break;
    }
    return lesson_read::damaged;
}

bool read_lesson_file(const char* name, std::string& bytes)
{
    std::string why;
    switch (read_lesson_file(name, bytes, why)) {
    case lesson_read::ok: return true;
    case lesson_read::missing: return false;
    case lesson_read::damaged: break;
    }
    toolkit::fail_damaged(name, why);
}

void read_body_page(std::string_view bytes, int p, body_page& out)
{
    out = body_page{};
    if (p < 0) return;
    lessonfiles::body b = lessonfiles::parse_body(bytes);
    if (static_cast<std::size_t>(p) >= b.pages.size()) return;
    const lessonfiles::page& page = b.pages[static_cast<std::size_t>(p)].text;
    out.found = true;
    std::memcpy(out.title, page.title.data(), page.title.size());
    for (const std::string& line : page.lines) {
        if (out.lines == page_lines_max) break;
        std::memcpy(out.line[out.lines++], line.data(), line.size());
    }
}

void read_header(std::string_view header, std::string_view body, lesson_header& out)
{
    out = lesson_header{};
    for (marker& m : out.markers) m = no_marker;
    lessonfiles::header h = lessonfiles::parse_header(header);
    out.announced = h.announced;
    if (h.pages.size() > static_cast<std::size_t>(lessonfiles::max_pages)) h.pages.resize(lessonfiles::max_pages);
    std::vector<int> body_of = lessonfiles::pair_pages(h.pages, lessonfiles::parse_body(body).pages);
    for (const lessonfiles::page_entry& p : h.pages) {
        int i = out.pages++;
        std::memcpy(out.title[i], p.title, sizeof p.title);
        bool on_screen = p.x >= 0 && p.y >= 0 && p.x < 640 && p.y < 350;
        out.markers[i] = on_screen ? marker{static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)} : no_marker;
        out.body_of[i] = body_of[static_cast<std::size_t>(i)];
    }
}

} // namespace history
