// The outline file "mapdataa" of any content: checked as the geography
// module checks it, and every map view drawn from it, outlines, fills and
// the paste of the window (the drawing stays safe whatever the check says).
#include <cstdlib>

#include "geography/views.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    if (size < 1) return 0;
    int view = 1 + data[0] % 22;
    fuzz::exact input(data + 1, size - 1);
    if (geography::map_problem(input.p, input.n).empty() && input.n != 3080) std::abort();
    geography::take_map(input.p, input.n);
    geography::draw_taken_view(view, view == 22 ? 0 : 225, view == 22 ? 0 : 35);
    return 0;
}
