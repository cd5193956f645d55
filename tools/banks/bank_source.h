// Question bank sources: UTF-8 Arabic, one question a block.
//
//   # a comment
//   ? the question
//   * the right option
//   - another option
//   - another option
//   = a note for checking the answer (kept in the source only)
//
// The three option lines give the options in their order on the screen; the
// one marked * is the right one. Blank lines and comments separate blocks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/records.h"

namespace banks {

struct source_question {
    int line = 0;                 // where its ? line stands
    std::string question;         // UTF-8
    std::string options[3];       // UTF-8, in screen order
    int answer = -1;              // index of the * option
    std::string note;             // the = line, without its mark
    quiz::question_record record; // the layout-text record
};

// Parses and converts a source; every fault goes to `errors` as
// "FILE:LINE: what" and the result holds the questions that were whole.
std::vector<source_question> read_source(std::string_view text, const std::string& file,
                                         std::vector<std::string>& errors);

// The bank image of the questions, 106 bytes each.
std::vector<std::uint8_t> bank_image(const std::vector<source_question>& questions);

// The source of a bank image (its records only: notes are not in a bank).
// Records that cannot be asked come out as comments.
std::string decode_bank(const std::vector<std::uint8_t>& image);

} // namespace banks
