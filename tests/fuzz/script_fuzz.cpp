// A key script of any content, each line parsed as a run reads it.
#include <string>

#include "platform/internal.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        pc::script_line_parses(text.substr(from, end - from));
        from = end + 1;
    }
    return 0;
}
