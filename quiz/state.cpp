#include "quiz/state.h"

namespace quiz {

const char* bank_name = nullptr;
const char* return_program = nullptr;
question_record quiz_records[max_records];
int record_count = 0;
int record_numbers[max_records];
int light_table[4] = {12, 13, 14, 15};
pc::palettetype saved_palette;

} // namespace quiz
