#include "quiz/records.h"

#include <cstring>

namespace quiz {

namespace {

// Copies a text up to its zero (at most size - 1 characters); the rest of
// the field stays zero.
void put_text(std::uint8_t* field, const char* text, int size)
{
    for (int i = 0; i < size - 1 && text[i]; ++i) field[i] = static_cast<std::uint8_t>(text[i]);
}

bool has_zero(const std::uint8_t* field, int size)
{
    return std::memchr(field, 0, static_cast<std::size_t>(size)) != nullptr;
}

} // namespace

record_fault decode_record(const std::uint8_t* bytes, question_record& out)
{
    std::memcpy(out.question, bytes + question_offset, question_field);
    for (int i = 0; i < option_count; ++i) std::memcpy(out.options[i], bytes + option_offset[i], option_field);
    out.answer = static_cast<std::int16_t>(bytes[answer_offset] | bytes[answer_offset + 1] << 8);
    if (!has_zero(bytes + question_offset, question_field)) return record_fault::no_zero_in_question;
    for (int i = 0; i < option_count; ++i)
        if (!has_zero(bytes + option_offset[i], option_field)) return record_fault::no_zero_in_option;
    if (out.question[0] == 0) return record_fault::empty_question;
    for (int i = 0; i < option_count; ++i)
        if (out.options[i][0] == 0) return record_fault::empty_option;
    if (out.answer < 0 || out.answer >= option_count) return record_fault::answer_out_of_range;
    return record_fault::record_ok;
}

void encode_record(const question_record& in, std::uint8_t* bytes)
{
    std::memset(bytes, 0, record_bytes);
    put_text(bytes + question_offset, in.question, question_field);
    for (int i = 0; i < option_count; ++i) put_text(bytes + option_offset[i], in.options[i], option_field);
    auto answer = static_cast<std::uint16_t>(in.answer);
    bytes[answer_offset] = static_cast<std::uint8_t>(answer & 0xFF);
    bytes[answer_offset + 1] = static_cast<std::uint8_t>(answer >> 8);
}

int parse_bank(const std::uint8_t* data, std::size_t size, question_record* out, std::vector<int>* skipped)
{
    std::size_t whole = size / record_bytes;
    int count = whole > static_cast<std::size_t>(max_records) ? max_records : static_cast<int>(whole);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (decode_record(data + static_cast<std::size_t>(i) * record_bytes, out[kept]) == record_fault::record_ok)
            ++kept;
        else if (skipped)
            skipped->push_back(i + 1);
    }
    return kept;
}

} // namespace quiz
