// Any bytes read as a lesson header (paired with themselves as a body) and
// as the lesson catalogue: the readers must keep to their tables (at most 11
// pages, 12 lessons), end every title and name within its field, let no
// name through that could leave the current directory, and give markers
// only on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "history/lesson_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static history::lesson_header h;
    history::read_header(bytes, bytes, h);
    if (h.pages < 0 || h.pages > lessonfiles::max_pages || h.announced < 0) std::abort();
    for (int i = 0; i < h.pages; ++i) {
        if (std::memchr(h.title[i], 0, lessonfiles::title_bytes) == nullptr) std::abort();
        history::marker m = h.markers[i];
        bool none = m.x == -1 && m.y == -1;
        if (!none && (m.x < 0 || m.y < 0 || m.x >= 640 || m.y >= 350)) std::abort();
        if (h.body_of[i] < -1) std::abort();
    }
    lessonfiles::catalogue_read r = lessonfiles::parse_catalogue(bytes);
    const lessonfiles::catalogue& c = r.lessons;
    if (c.count < 0 || c.count > lessonfiles::max_lessons) std::abort();
    for (int i = 0; i < c.count; ++i) {
        if (std::memchr(c.titles[i], 0, lessonfiles::title_bytes) == nullptr) std::abort();
        if (!lessonfiles::valid_name_field(c.names[i], lessonfiles::name_bytes)) std::abort();
        std::size_t len = strnlen(c.names[i], lessonfiles::name_bytes);
        for (std::size_t k = 0; k < len; ++k)
            if (c.names[i][k] == '/' || c.names[i][k] == '.' || c.names[i][k] == '\\') std::abort();
    }
    for (const lessonfiles::left_out_entry& e : r.left_out)
        if (e.entry < 1) std::abort();
    return 0;
}
