// The banner file "map.dat" of any content, drawn as the geography menu
// draws it.
#include "geography/menu.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    fuzz::exact input(data, size);
    geography::draw_banner(input.p, input.n);
    return 0;
}
