// Any bytes read as a lesson body file: the page reader must stay inside its
// records and buffers, end every page (at its end record or the file's end),
// and give back texts that end within their buffers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "history/lesson_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    int page = data[0] % 16;
    // An exact-size copy, so that the address sanitizer sees any read past it.
    std::size_t n = size - 1;
    void* bytes = std::malloc(n ? n : 1);
    if (n) std::memcpy(bytes, data + 1, n);
    std::FILE* f = n ? fmemopen(bytes, n, "rb") : std::tmpfile();
    if (!f) {
        std::free(bytes);
        return 0;
    }
    static history::body_page p;
    history::read_body_page(f, page, p);
    std::fclose(f);
    std::free(bytes);
    if (p.lines < 0 || p.lines > history::page_lines_max) std::abort();
    if (std::strlen(p.title) > static_cast<std::size_t>(history::record_bytes - 1)) std::abort();
    for (int i = 0; i < p.lines; ++i)
        if (std::strlen(p.line[i]) > static_cast<std::size_t>(history::record_bytes - 1)) std::abort();
    if (!p.found && (p.lines != 0 || p.title[0] != 0)) std::abort();
    return 0;
}
