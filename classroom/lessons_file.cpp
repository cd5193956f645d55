#include "classroom/lessons_file.h"

#include "classroom/service.h"
#include "lessonfiles/lesson_files.h"

#include <set>

namespace classroom {

namespace {

bool lesson_file_name(const std::string& name)
{
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    if (lower(name) == "lesson.sav") return true;
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = lower(name.substr(dot + 1));
    return (ext == "hdr" || ext == "bdy") && lessonfiles::valid_name(std::string_view(name).substr(0, dot));
}

// A decimal number of at most `digits` digits, nothing else.
bool decimal(const std::string& s, size_t digits, uint64_t& out)
{
    if (s.empty() || s.size() > digits) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

} // namespace

std::vector<LessonFile> read_lessons_export(const std::string& bytes)
{
    size_t at = 0;
    auto line = [&]() {
        size_t nl = bytes.find('\n', at);
        if (nl == std::string::npos) throw BadInput("the lessons file ends early");
        std::string s = bytes.substr(at, nl - at);
        at = nl + 1;
        return s;
    };
    if (bytes.rfind("TELLORA-LESSONS 1\n", 0) != 0) throw BadInput("this is not a lesson export of Tellora");
    at = 18;
    std::vector<LessonFile> files;
    std::set<std::string> seen; // the names as DOS sees them: case aside
    uint32_t sum = 0;
    for (;;) {
        std::string l = line();
        if (l.rfind("END ", 0) == 0) {
            auto space = l.find(' ', 4);
            uint64_t count = 0, checksum = 0;
            if (space == std::string::npos || !decimal(l.substr(4, space - 4), 10, count) ||
                !decimal(l.substr(space + 1), 10, checksum))
                throw BadInput("the lessons file is damaged (a bad end line)");
            if (count != files.size() || checksum != sum || at != bytes.size())
                throw BadInput("the lessons file is damaged (its count or checksum does not match)");
            return files;
        }
        if (l.rfind("FILE ", 0) != 0) throw BadInput("the lessons file is damaged (a bad file entry)");
        auto space = l.find(' ', 5);
        if (space == std::string::npos) throw BadInput("the lessons file is damaged (a bad file entry)");
        std::string name = l.substr(5, space - 5);
        uint64_t size = 0;
        if (!lesson_file_name(name) || !decimal(l.substr(space + 1), 10, size))
            throw BadInput("the lessons file is damaged (a bad file entry)");
        std::string key = name;
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (!seen.insert(key).second) throw BadInput("the lessons file holds " + name + " twice");
        if (files.size() >= max_lesson_files)
            throw BadInput("the lessons file holds more than " + std::to_string(max_lesson_files) + " files");
        if (size > max_lesson_file_bytes)
            throw BadInput(name + " is larger than " + std::to_string(max_lesson_file_bytes) + " bytes");
        if (bytes.size() - at < size + 1 || bytes[at + size] != '\n') throw BadInput("the lessons file is cut short");
        LessonFile f{name, bytes.substr(at, size)};
        for (unsigned char b : f.bytes) sum += b;
        files.push_back(std::move(f));
        at += size + 1;
    }
}

} // namespace classroom
