// Any byte string read as a question bank: the reader must stay inside the
// image, keep at most 59 records, and keep only records that can be asked
// (an answer of 0 to 2, every text ended inside its field).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "quiz/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size copy, so that the address sanitizer sees any read past
    // the image's end.
    auto* image = static_cast<std::uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(image, data, size);
    quiz::question_record table[quiz::max_records];
    std::vector<int> skipped;
    int n = quiz::parse_bank(image, size, table, &skipped);
    std::size_t whole = size / quiz::record_bytes;
    std::size_t read = whole < quiz::max_records ? whole : quiz::max_records;
    if (n < 0 || static_cast<std::size_t>(n) + skipped.size() != read) std::abort();
    for (int i = 0; i < n; ++i) {
        const quiz::question_record& r = table[i];
        if (r.answer < 0 || r.answer > 2) std::abort();
        if (!std::memchr(r.question, 0, sizeof r.question)) std::abort();
        for (const auto& o : r.options)
            if (!std::memchr(o, 0, sizeof o)) std::abort();
    }
    std::free(image);
    return 0;
}
