// Any byte string played as a tune: the player must neither read outside the
// string nor divide by zero, and must leave the speaker off.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/machine.h"
#include "tests/harness/harness.h"
#include "toolkit/tune.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static pc::machine* m = &harness::local_machine();
    if (size == 0) return 0;
    int mode = data[0] % 3;
    // An exact-size copy, so that the address sanitizer sees any read past
    // the string's end.
    char* tune = static_cast<char*>(std::malloc(size));
    for (std::size_t i = 1; i < size; ++i) tune[i - 1] = static_cast<char>(data[i] ? data[i] : ' ');
    tune[size - 1] = 0;
    toolkit::play_tune(tune, mode);
    std::free(tune);
    if (m->speaker_hz_now.load() != 0) std::abort();
    m->clock_us.store(0);
    return 0;
}
