// Any bytes read as a lesson header and as the lesson catalogue: the readers
// must keep to their tables (at most 11 pages, 12 lessons), end every title
// and name within its field, let no name through that could leave the
// current directory, and give markers only on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "history/lesson_files.h"

namespace {

void skipped(int record)
{
    if (record < 1 || record > history::catalogue_max) std::abort();
}

std::FILE* open_bytes(void* bytes, std::size_t n) { return n ? fmemopen(bytes, n, "r") : std::tmpfile(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    void* bytes = std::malloc(size ? size : 1);
    if (size) std::memcpy(bytes, data, size);

    static history::lesson_header h;
    if (std::FILE* f = open_bytes(bytes, size)) {
        history::read_header(f, h);
        std::fclose(f);
        if (h.pages < 0 || h.pages > history::header_pages_max || h.announced < 0) std::abort();
        for (int i = 0; i < h.pages; ++i) {
            if (std::memchr(h.title[i], 0, history::title_bytes) == nullptr) std::abort();
            history::marker m = h.markers[i];
            bool none = m.x == -1 && m.y == -1;
            if (!none && (m.x < 0 || m.y < 0 || m.x >= 640 || m.y >= 350)) std::abort();
        }
    }

    static history::catalogue c;
    if (std::FILE* f = open_bytes(bytes, size)) {
        history::read_catalogue(f, c, skipped);
        std::fclose(f);
        if (c.count < 0 || c.count > history::catalogue_max) std::abort();
        for (int i = 0; i < c.count; ++i) {
            if (std::memchr(c.title[i], 0, history::title_bytes) == nullptr) std::abort();
            std::size_t len = strnlen(c.name[i], history::name_bytes);
            if (len < 1 || len > static_cast<std::size_t>(history::lesson_name_max)) std::abort();
            for (std::size_t k = 0; k < len; ++k)
                if (c.name[i][k] == '/' || c.name[i][k] == '.' || c.name[i][k] == '\\') std::abort();
        }
    }
    std::free(bytes);
    return 0;
}
