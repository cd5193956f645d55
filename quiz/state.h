// What the quiz engine keeps for its whole run, and the table of the quiz
// in progress.
#pragma once

#include "platform/graphics.h"
#include "quiz/records.h"

namespace quiz {

// The two names of the command line: the bank and the program to start on
// leaving.
extern const char* bank_name;
extern const char* return_program;

// The quiz record table: filled when a quiz starts.
extern question_record quiz_records[max_records];
extern int record_count;
// The number in its bank (from 1) of each record of the table.
extern int record_numbers[max_records];

// Hardware colours of the cycled palette entries 10 to 13; kept for the
// whole run.
extern int light_table[4];
// The palette as the menu screen found it.
extern pc::palettetype saved_palette;

} // namespace quiz
