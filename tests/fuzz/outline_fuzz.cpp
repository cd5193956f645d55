// An outline file of any content checked and drawn as the toolkit's loader
// checks and draws it, at the scales and origins the programs use and at
// extreme ones (the drawing stays safe whatever the check says).
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/outline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    if (size < 1) return 0;
    const float scales[] = {1.0f, 0.5f, 2.2f, 0.01f, 9.5f, -1.0f};
    const std::int16_t origins[] = {0, 100, -300, 639, 32000, -32000};
    toolkit::outline_scale_x = scales[data[0] % 6];
    toolkit::outline_scale_y = scales[(data[0] / 6) % 6];
    toolkit::outline_origin_x = origins[(data[0] / 36) % 6];
    toolkit::outline_origin_y = origins[data[0] % 5];
    fuzz::exact input(data + 1, size - 1);
    toolkit::outline_problem(input.p, input.n, {0, 0, 639, 349});
    toolkit::draw_outline_file(input.p, input.n);
    return 0;
}
