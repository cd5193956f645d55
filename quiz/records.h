// The question record of a bank file: 106 bytes, back to back from offset 0,
// no header. Shared by the quiz engine and the bank tool, so that both read
// and write one layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quiz {

constexpr int record_bytes = 106;
constexpr int question_field = 41; // at most 40 characters and the zero
constexpr int option_field = 21;   // at most 20 characters and the zero
constexpr int option_count = 3;
constexpr int question_offset = 0;
constexpr int option_offset[option_count] = {41, 62, 83};
constexpr int answer_offset = 104;
// Only the first 59 records of a bank are ever asked.
constexpr int max_records = 59;

struct question_record {
    char question[question_field];
    char options[option_count][option_field];
    std::int16_t answer; // index of the right option, 0 to 2
};

// Why a record cannot be asked; record_ok when it can.
// A question or an option without a character (an all-zero record, say) is
// nothing to ask or to choose.
enum class record_fault {
    record_ok,
    no_zero_in_question,
    no_zero_in_option,
    empty_question,
    empty_option,
    answer_out_of_range,
};

// Reads one record from its 106 bytes; the text fields are copied whole, so
// bytes after a terminating zero come along but are never looked at.
record_fault decode_record(const std::uint8_t* bytes, question_record& out);
// The 106 bytes of a record, with zeros after each text's terminator.
void encode_record(const question_record& in, std::uint8_t* bytes);

// The records of a bank image: the first min(size / 106, 59) whole records,
// those that can be asked kept in file order; the numbers (from 1) of the
// others go to `skipped`. Bytes of a trailing partial record are ignored.
int parse_bank(const std::uint8_t* data, std::size_t size, question_record* out, std::vector<int>* skipped);

// A chosen option is right when its index equals the answer field.
constexpr bool answer_right(const question_record& r, int option) { return option == r.answer; }

} // namespace quiz
