// The editor's state: the lesson catalogue in memory, the input buffer that
// both input routines fill, and the highlighted column of the command bar.
#pragma once

namespace lessonedit {

constexpr int max_lessons = 12;
constexpr int title_bytes = 20;
constexpr int name_bytes = 13;
constexpr int input_bytes = 32;
constexpr int longest_name = 8;

struct lesson_catalogue {
    int count = 0;
    char titles[max_lessons][title_bytes] = {};
    char names[max_lessons][name_bytes] = {};
};

extern lesson_catalogue catalogue;
extern char input_buffer[input_bytes];
extern int command_column;

} // namespace lessonedit
