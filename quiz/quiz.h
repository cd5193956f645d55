// One quiz: the question loop with its feedback, and the score it ends with.
#pragma once

namespace quiz {

// Runs a quiz of `questions` questions from the bank and returns the
// percentage of right answers; shows the score screen when the pupil
// answered to the end.
int run_quiz(const char* bank, int questions);

// Waits for a keystroke or a mouse button and returns its character; 0 for
// an extended key, whose second code is dropped.
int wait_any_key();

// Right answers as a percentage of the questions, rounded up.
constexpr int percentage(int right, int questions) { return (right * 100 + questions - 1) / questions; }

// The quiz screen's texts.
extern const char* const quiz_title;
extern const char* const right_text;
extern const char* const wrong_text;

} // namespace quiz
