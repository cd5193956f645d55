#include "classroom/lessons_file.h"

#include "classroom/service.h"
#include "lessonfiles/lesson_files.h"

#include <set>
#include <sodium.h>
#include <string_view>

namespace classroom {

namespace {

// Exactly the names the programs open: lesson.sav, and NAME.hdr and
// NAME.bdy of a valid lesson name (the names are case-sensitive, as the
// programs' own are).
bool lesson_file_name(const std::string& name)
{
    if (name == lessonfiles::catalogue_name) return true;
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    return (ext == lessonfiles::header_extension || ext == lessonfiles::body_extension) &&
           lessonfiles::valid_name(std::string_view(name).substr(0, dot));
}

// A decimal number of at most `digits` digits without leading zeros,
// nothing else.
bool decimal(const std::string& s, size_t digits, uint64_t& out)
{
    if (s.empty() || s.size() > digits || (s.size() > 1 && s[0] == '0')) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// The SHA-256 of the bytes in 64 lower-case hex digits.
std::string sha256_hex(std::string_view bytes)
{
    unsigned char d[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : d) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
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
    // Version 2 (the one the editor's page writes) ends with the SHA-256
    // of everything before its END line; version 1 with the sum of the
    // files' bytes modulo 2^32.
    int version = bytes.rfind("TELLORA-LESSONS 2\n", 0) == 0 ? 2 : bytes.rfind("TELLORA-LESSONS 1\n", 0) == 0 ? 1 : 0;
    if (!version) throw BadInput("this is not a lesson export of Tellora");
    at = 18;
    std::vector<LessonFile> files;
    std::set<std::string> seen; // the names as DOS sees them: case aside
    uint32_t sum = 0;
    for (;;) {
        size_t start = at;
        std::string l = line();
        if (l.rfind("END ", 0) == 0) {
            auto space = l.find(' ', 4);
            uint64_t count = 0, checksum = 0;
            std::string check = space == std::string::npos ? std::string() : l.substr(space + 1);
            bool check_ok = version == 2
                                ? check.size() == 64 && check.find_first_not_of("0123456789abcdef") == std::string::npos
                                : decimal(check, 10, checksum);
            if (space == std::string::npos || !decimal(l.substr(4, space - 4), 10, count) || !check_ok)
                throw BadInput("the lessons file is damaged (a bad end line)");
            bool matches =
                version == 2 ? check == sha256_hex(std::string_view(bytes).substr(0, start)) : checksum == sum;
            if (count != files.size() || !matches || at != bytes.size())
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
