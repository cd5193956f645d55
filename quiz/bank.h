// Question banks: loading a bank into the quiz record table and drawing
// questions from it at random.
#pragma once

namespace quiz {

// Fills the quiz record table from the bank file and returns the number of
// records loaded (1 to 59). A record that cannot be asked is skipped with a
// message on the console line; a bank that cannot be opened, or that leaves
// no record to ask, ends the program through fail_open with its name.
int load_bank(const char* name);

// Seeds the generator with the calendar time, once at the start of a quiz.
void seed_questions();
// The index of the record to ask next, 0 to count - 1.
int pick_question(int count);

} // namespace quiz
