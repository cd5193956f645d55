// The anthem file "anthems.dat" of any content: each country's record found
// as the browser finds it and played; the tune must end within its buffer.
#include <cstring>

#include "tests/fuzz/fuzz_support.h"
#include "toolkit/anthem.h"
#include "toolkit/tune.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    if (size < 1) return 0;
    int country = data[0] % 23; // 1..21 and the numbers around them
    fuzz::exact input(data + 1, size - 1);
    char tune[toolkit::anthem_capacity + 1];
    toolkit::anthem_record(input.p, input.n, country, tune);
    if (std::memchr(tune, 0, sizeof tune) == nullptr) std::abort();
    toolkit::play_tune(tune, 1);
    return 0;
}
