#include "toolkit/anthem.h"

#include <cstdint>
#include <cstdio>

#include "platform/dos.h"
#include "toolkit/fail.h"

namespace toolkit {

void read_anthem(int n, char* tune, std::size_t size)
{
    std::FILE* f = pc::fopen("anthems.dat", "rb");
    if (!f) fail_open("anthems.dat");
    const std::size_t capacity = size - 1;
    tune[0] = '\0';
    for (int i = 1; i <= n; ++i) {
        std::uint8_t length_bytes[2];
        if (std::fread(length_bytes, 1, 2, f) != 2) break;
        std::size_t length = length_bytes[0] | static_cast<std::size_t>(length_bytes[1]) << 8;
        std::size_t take = length < capacity ? length : capacity;
        std::size_t got = std::fread(tune, 1, take, f);
        tune[got] = '\0';
        if (got < take) break;
        if (length > take) std::fseek(f, static_cast<long>(length - take), SEEK_CUR);
    }
    std::fclose(f);
}

} // namespace toolkit
