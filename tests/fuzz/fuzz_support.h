// What the fuzz targets share: the local machine in virtual time with the
// graphics screen open in a scratch copy of the data directory, and the
// shipped data files to start a mutation from.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/machine.h"
#include "tests/harness/harness.h"

namespace fuzz {

// The machine, made once; each call starts the input's time at zero and
// checks that the last input left the speaker off.
inline pc::machine& machine()
{
    static pc::machine* m = [] {
        pc::machine* mm = &harness::local_machine();
        int d = pc::EGA, mode = pc::EGAHI;
        pc::initgraph(&d, &mode, "");
        return mm;
    }();
    if (m->speaker_hz_now.load() != 0) std::abort();
    m->clock_us.store(0);
    return *m;
}

// A shipped data file's bytes.
inline std::vector<std::uint8_t> shipped(const char* name)
{
    std::ifstream in(harness::source_data_dir() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The input as an exact-size heap copy, so that the address sanitizer sees
// any read past its end.
struct exact {
    std::uint8_t* p;
    std::size_t n;
    exact(const std::uint8_t* data, std::size_t size)
        : p(static_cast<std::uint8_t*>(std::malloc(size ? size : 1))), n(size)
    {
        for (std::size_t i = 0; i < size; ++i) p[i] = data[i];
    }
    ~exact() { std::free(p); }
    exact(const exact&) = delete;
    exact& operator=(const exact&) = delete;
};

} // namespace fuzz
