// The score screen after a quiz answered to the end.
#pragma once

namespace quiz {

// Shows the percentage (0 to 100) with its grade, lets the horse run as far
// as the score reaches, plays the anthem at 100 and waits for the pupil.
void show_score(int p);

// Plays record 5 of the anthem file, or the reward fanfare while that record
// is empty; a key or button stops it and stays pending.
void play_anthem();
extern const char* const reward_fanfare;

// The grade text of a percentage.
const char* grade_text(int p);

extern const char* const score_title;
extern const char* const score_label;
extern const char* const grade_label;

} // namespace quiz
