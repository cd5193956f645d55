#include "toolkit/anthem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/dos.h"
#include "toolkit/fail.h"

namespace toolkit {

void anthem_record(const std::uint8_t* file, std::size_t size, int n, char* tune)
{
    std::memset(tune, 0, anthem_capacity + 1);
    std::size_t at = 0;
    for (int i = 1; i <= n; ++i) {
        if (size < 2 || at > size - 2) break;
        std::size_t length = file[at] | static_cast<std::size_t>(file[at + 1]) << 8;
        at += 2;
        std::size_t take = length < anthem_capacity ? length : anthem_capacity;
        std::size_t got = std::min(take, size - at);
        std::memcpy(tune, file + at, got);
        tune[got] = '\0';
        at += got;
        if (got < take) break;
        at += length - take;
    }
}

void read_anthem(int n, char* tune)
{
    std::FILE* f = pc::fopen("anthems.dat", "rb");
    if (!f) fail_open("anthems.dat");
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;)
        bytes.insert(bytes.end(), block, block + got);
    std::fclose(f);
    anthem_record(bytes.data(), bytes.size(), n, tune);
}

} // namespace toolkit
