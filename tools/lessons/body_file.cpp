#include "tools/lessons/body_file.h"

#include <algorithm>

namespace lessons {

std::string encode_body(const std::vector<page>& pages) { return lessonfiles::body_bytes(pages); }

decoded decode_body(const unsigned char* data, std::size_t size)
{
    decoded result;
    lessonfiles::body b = lessonfiles::parse_body(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t unended = 0;
    for (const lessonfiles::body_page& p : b.pages) {
        for (std::size_t r = p.first_record; r < p.first_record + p.records; ++r)
            if (unended < b.unended_records.size() && b.unended_records[unended] == r) {
                result.warnings.push_back({static_cast<int>(r + 1), "the record has no zero byte; read to its 30th"});
                ++unended;
            }
        if (!p.ended)
            result.warnings.push_back(
                {static_cast<int>(p.first_record + p.records),
                 "the file ends inside page " + std::to_string(result.pages.size()) + " (no end record)"});
        result.pages.push_back(p.text);
    }
    if (b.tail_bytes != 0)
        result.warnings.push_back(
            {static_cast<int>(size / record_size + 1),
             "the file ends inside a record; its last " + std::to_string(b.tail_bytes) + " bytes are ignored"});
    return result;
}

} // namespace lessons
