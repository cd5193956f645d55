// Any bytes read as a lesson body file: the page reader must stay inside its
// records and buffers, end every page (at its end record or the file's end),
// and give back texts that end within their buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "history/lesson_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    int page = data[0] % 16;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static history::body_page p;
    history::read_body_page(bytes, page, p);
    if (p.lines < 0 || p.lines > history::page_lines_max) std::abort();
    if (strnlen(p.title, sizeof p.title) > static_cast<std::size_t>(lessonfiles::max_text)) std::abort();
    for (int i = 0; i < p.lines; ++i)
        if (strnlen(p.line[i], sizeof p.line[i]) > static_cast<std::size_t>(lessonfiles::max_text)) std::abort();
    if (!p.found && (p.lines != 0 || p.title[0] != 0)) std::abort();
    return 0;
}
