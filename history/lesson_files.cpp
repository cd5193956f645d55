#include "history/lesson_files.h"

#include "history/class_lessons.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"

namespace history {

bool read_lesson_file(const char* name, std::string& bytes)
{
    std::string_view given = name;
    if (given.substr(0, class_prefix.size()) == class_prefix)
        return class_lesson_file(given.substr(class_prefix.size()), bytes);
    bytes.clear();
    std::FILE* f = pc::fopen(name, "rb"); // a FIFO or a directory is refused, by name
    if (!f) return false;
    char block[4096];
    std::size_t n;
    while (bytes.size() < lesson_file_limit &&
           (n = std::fread(block, 1, std::min(sizeof block, lesson_file_limit - bytes.size()), f)) > 0)
        bytes.append(block, n);
    std::fclose(f);
    return true;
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
