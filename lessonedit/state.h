// The editor's state: the lesson catalogue in memory, the input buffer that
// both input routines fill, and the highlighted column of the command bar.
#pragma once

#include "lessonfiles/lesson_files.h"

namespace lessonedit {

using lessonfiles::max_lessons;
using lessonfiles::name_bytes;
using lessonfiles::title_bytes;
constexpr int input_bytes = 32;
constexpr int longest_name = lessonfiles::max_name;

using lesson_catalogue = lessonfiles::catalogue;

extern lesson_catalogue catalogue;
extern char input_buffer[input_bytes];
extern int command_column;

} // namespace lessonedit
