#include "tools/lessons/body_file.h"

#include <algorithm>

namespace lessons {

namespace {

void put_record(std::string& out, const std::string& text)
{
    std::string record(record_size, '\0');
    if (text.empty())
        record[1] = ' '; // an empty line: zero first byte, nonzero second byte
    else
        record.replace(0, std::min<std::size_t>(text.size(), max_text), text, 0, max_text);
    out += record;
}

} // namespace

std::string encode_body(const std::vector<page>& pages)
{
    std::string out;
    for (const page& p : pages) {
        put_record(out, p.title);
        for (const std::string& line : p.lines) put_record(out, line);
        out += std::string(record_size, '\0'); // the end record
    }
    return out;
}

decoded decode_body(const unsigned char* data, std::size_t size)
{
    decoded result;
    std::size_t records = size / record_size;
    if (size % record_size != 0)
        result.warnings.push_back(
            {static_cast<int>(records + 1),
             "the file ends inside a record; its last " + std::to_string(size % record_size) + " bytes are ignored"});
    auto text_of = [&](std::size_t r) {
        const unsigned char* rec = data + r * record_size;
        const unsigned char* end = std::find(rec, rec + record_size, 0);
        if (end == rec + record_size)
            result.warnings.push_back({static_cast<int>(r + 1), "the record has no zero byte; read to its end"});
        return std::string(rec, end);
    };
    std::size_t r = 0;
    while (r < records) {
        page p;
        p.title = text_of(r++);
        bool ended = false;
        while (r < records) {
            const unsigned char* rec = data + r * record_size;
            if (rec[1] == 0) {
                ++r;
                ended = true;
                break;
            }
            p.lines.push_back(text_of(r++));
        }
        if (!ended)
            result.warnings.push_back(
                {static_cast<int>(r),
                 "the file ends inside page " + std::to_string(result.pages.size()) + " (no end record)"});
        result.pages.push_back(std::move(p));
    }
    return result;
}

} // namespace lessons
