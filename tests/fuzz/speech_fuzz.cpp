// The sample file "speech.dat" of any content, played on the speaker and on
// every port device, at any rate value, plain and delta-coded.
#include "main/speech.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    if (size < 2) return 0;
    int rate = data[0];
    int device = data[1] % 11;
    int delta = data[1] >> 7;
    fuzz::exact input(data + 2, size - 2);
    int code = tellora::play_speech(input.p, static_cast<std::uint32_t>(input.n), rate, device, delta);
    if (code != tellora::speech_played && code != tellora::speech_nothing && code != tellora::speech_bad_format &&
        code != tellora::speech_no_device)
        std::abort();
    return 0;
}
