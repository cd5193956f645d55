#include "toolkit/anthem.h"

#include <algorithm>
#include <cstring>
#include <vector>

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
    static std::vector<std::uint8_t> bytes(anthem_file_limit);
    std::size_t size = read_data_file("anthems.dat", bytes.data(), bytes.size());
    anthem_record(bytes.data(), size, n, tune);
}

} // namespace toolkit
