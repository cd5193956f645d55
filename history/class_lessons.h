// The class's lessons: the set the teacher published to the class, kept by
// the platform in one file of the data directory ("class.les", replaced
// whole, so it holds one set or the next, never half of one). The lesson
// list shows them after the pupil's own.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace history {

inline constexpr const char* class_lessons_file = "class.les";
// The prefix of a class lesson's file names as the module opens them.
inline constexpr std::string_view class_prefix = "class:";

using lesson_set = std::vector<std::pair<std::string, std::string>>; // name, bytes

// The set's container: "TELLORA-CLASS-LESSONS 1 VERSION COUNT", then for each
// file a line "NAME SIZE", its bytes and a line feed. The names are the
// lesson files' (lesson.sav, NAME.hdr, NAME.bdy); false, with nothing taken,
// for anything else. The platform writes it (pc::class_lessons_container).
bool parse_class_lessons(std::string_view bytes, lesson_set& out, long* version = nullptr);

// Reads the set anew from its file (none: an empty set).
void load_class_lessons();
// A file of the set loaded last; false when it has none of that name.
bool class_lesson_file(std::string_view name, std::string& bytes);

} // namespace history
