// The lesson editor's export file, as a teacher uploads it to give a class
// its lessons: the line "TELLORA-LESSONS 2" (or 1), then for each file a
// line "FILE NAME SIZE", its SIZE bytes and a newline, then "END COUNT
// CHECK", and nothing after. In version 2 the check is the SHA-256 of every
// byte before the END line in 64 lower-case hex digits; in version 1 the sum
// of every file's bytes modulo 2^32. Numbers have no leading zeros. The
// names are exactly those the history module opens: lesson.sav, NAME.hdr
// and NAME.bdy with NAME of 1 to 8 letters A-Z and a-z, digits, '_' and '-'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace classroom {

struct LessonFile {
    std::string name;
    std::string bytes;
};

// The most a file of the set may hold, and the most files: a catalogue of
// 12 lessons with their headers and bodies, with room to spare.
constexpr size_t max_lesson_file_bytes = 64 * 1024;
constexpr size_t max_lesson_files = 1 + 2 * 12;

// The files of an export, in the order written; throws BadInput (service.h)
// with the reason when the bytes are not a whole export of ours.
std::vector<LessonFile> read_lessons_export(const std::string& bytes);

} // namespace classroom
