#include "history/class_lessons.h"

#include <charconv>
#include <cstdio>

#include "history/lesson_files.h"
#include "lessonfiles/lesson_files.h"

namespace history {

namespace {

lesson_set loaded;

// A name the history module opens: lesson.sav, or NAME.hdr / NAME.bdy.
bool lesson_file_name(std::string_view name)
{
    if (name == "lesson.sav") return true;
    if (name.size() < 5) return false;
    std::string_view ext = name.substr(name.size() - 4);
    return (ext == ".hdr" || ext == ".bdy") && lessonfiles::valid_name(name.substr(0, name.size() - 4));
}

bool take_line(std::string_view& rest, std::string_view& line)
{
    std::size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return false;
    line = rest.substr(0, nl);
    rest.remove_prefix(nl + 1);
    return true;
}

bool number(std::string_view text, long& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

} // namespace

bool parse_class_lessons(std::string_view bytes, lesson_set& out, long* version)
{
    out.clear();
    std::string_view rest = bytes, line;
    constexpr std::string_view tag = "TELLORA-CLASS-LESSONS 1 ";
    if (!take_line(rest, line) || line.substr(0, tag.size()) != tag) return false;
    line.remove_prefix(tag.size());
    std::size_t space = line.find(' ');
    long v = 0, count = 0;
    if (space == std::string_view::npos || !number(line.substr(0, space), v) ||
        !number(line.substr(space + 1), count) || count > 1 + 2 * lessonfiles::max_lessons)
        return false;
    lesson_set files;
    for (long i = 0; i < count; ++i) {
        long size = 0;
        if (!take_line(rest, line)) return false;
        std::size_t sp = line.find(' ');
        if (sp == std::string_view::npos || !number(line.substr(sp + 1), size) ||
            size > static_cast<long>(lesson_file_limit) || !lesson_file_name(line.substr(0, sp)))
            return false;
        std::string name(line.substr(0, sp));
        if (rest.size() < static_cast<std::size_t>(size) + 1 || rest[static_cast<std::size_t>(size)] != '\n')
            return false;
        for (const auto& f : files)
            if (f.first == name) return false;
        files.emplace_back(name, std::string(rest.substr(0, static_cast<std::size_t>(size))));
        rest.remove_prefix(static_cast<std::size_t>(size) + 1);
    }
    if (!rest.empty()) return false;
    out = std::move(files);
    if (version) *version = v;
    return true;
}

void load_class_lessons()
{
    // Room for a whole set: every file at its largest, with its lines.
    constexpr std::size_t limit = (1 + 2 * lessonfiles::max_lessons) * (lesson_file_limit + 32) + 64;
    std::string bytes;
    loaded.clear();
    std::FILE* f = std::fopen(class_lessons_file, "rb");
    if (!f) return;
    char block[4096];
    std::size_t n;
    while (bytes.size() <= limit && (n = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, n);
    std::fclose(f);
    if (bytes.size() > limit || !parse_class_lessons(bytes, loaded)) {
        std::fprintf(stderr, "history: %s is not a set of lessons; the class's lessons are not shown\n",
                     class_lessons_file);
        loaded.clear();
    }
}

bool class_lesson_file(std::string_view name, std::string& bytes)
{
    for (const auto& f : loaded)
        if (f.first == name) {
            bytes = f.second;
            return true;
        }
    bytes.clear();
    return false;
}

} // namespace history
