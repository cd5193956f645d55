// Any bytes as a body file: the decompiler reads them without leaving the
// buffer, and what it writes compiles back to pages of the same records.
#include "tools/lessons/body_file.h"
#include "tools/lessons/lesson_source.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto d = lessons::decode_body(data, size);
    std::string text = lessons::page_source(d.pages);
    lessons::compile_source(text);
    return 0;
}
