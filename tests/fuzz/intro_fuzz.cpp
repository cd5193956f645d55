// The intro tune file "intro.dat" of any content, played as the intro
// plays it.
#include "main/intro.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    fuzz::exact input(data, size);
    tellora::play_intro_data(input.p, input.n);
    return 0;
}
