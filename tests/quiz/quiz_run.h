// What the quiz engine's tests share: banks made on the spot, the engine
// started on them, and readers of its three screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/harness/suite.h"

namespace quiztest {

// One record; texts are layout text.
struct record {
    std::string question;
    std::string options[3];
    int answer = 0;
};
// The bytes of a bank of these records.
std::string bank_of(const std::vector<record>& records);
// A record whose right option is `answer`, with a question text telling it
// apart from others by `n`.
record simple(int n, int answer);

// examrun on the bank "test.qes" (the given bytes), returning to landex.
harness::options with_bank(const std::string& bytes);
extern const std::vector<std::string> test_args;

// The screens.
bool menu_shown(const harness::run& r);
bool question_shown(const harness::run& r);
bool score_shown(const harness::run& r);
bool menu_row_inverted(const harness::run& r, int row);
bool option_inverted(const harness::run& r, int option);

// Pixels of page 0 in a rectangle, and the same rectangle of a black page
// on which `text` was drawn with the big font in exclusive-or (or a number
// with draw_number when `number` is set).
std::vector<std::uint8_t> pixels(const harness::run& r, int x0, int y0, int x1, int y1);
std::vector<std::uint8_t> drawn(const std::string& text, int x, int y, int x0, int y0, int x1, int y1,
                                bool number = false);
// The percentage the score screen shows, read back by comparing its digits
// with every number from 0 to 100; -1 when none matches.
int score_on_screen(const harness::run& r);

// Events from `from` on, and counts.
using harness::count;
using harness::events_from;
using harness::has;
// Wrong answers so far: each plays the one long low note of the wrong tune.
int wrong_tunes(const harness::run& r);
// Right answers so far: the right tune's first four notes.
int right_tunes(const harness::run& r);

// Longer than the right, the wrong and the cue tunes, which drop the keys
// that come while they play.
constexpr int tune_wait_ms = 1100;
// Enter on the menu, with the wait for its tune.
extern const std::vector<std::string> start_quiz;

// Sends the commands in parts the harness's command ring holds, syncing
// after each.
bool steps(harness::run& r, const std::vector<std::string>& commands);

// Answers the question on screen with option `option` (from the first,
// highlighted one) and goes on with a key after the feedback.
std::vector<std::string> answer(int option);

} // namespace quiztest
