// The banner file "map.dat" of any content: checked as the geography menu
// checks it, and drawn (the drawing stays safe whatever the check says).
#include <cstdlib>

#include "geography/menu.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    fuzz::exact input(data, size);
    if (geography::banner_problem(input.p, input.n).empty() && input.n != 16780) std::abort();
    geography::draw_banner(input.p, input.n);
    return 0;
}
