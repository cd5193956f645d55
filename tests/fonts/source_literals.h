// The string literals of the programs' code and the comments beside them,
// read from the source files, for the tests that check the screen texts.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace source_literals {

struct source_line {
    std::string file;
    int number;
    std::vector<std::string> literals; // decoded C string literals, in order
    std::string comment;               // the trailing // comment, without the slashes
    std::string text;
};

// Splits a line into its string literals and its trailing comment, skipping
// character literals and escapes.
inline source_line parse(const std::string& file, int number, const std::string& text)
{
    source_line out{file, number, {}, {}, text};
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\'') {
            for (++i; i < text.size() && text[i] != '\''; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '"') {
            std::string lit;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    char e = text[++i];
                    lit += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    lit += text[i];
                }
            }
            out.literals.push_back(lit);
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            out.comment = text.substr(i + 2);
            break;
        }
    }
    return out;
}

inline bool has_arabic(const std::string& s)
{
    // U+0600..U+06FF are encoded with lead bytes 0xD8..0xDB.
    for (unsigned char c : s)
        if (c >= 0xD8 && c <= 0xDB) return true;
    return false;
}

// Every line of the programs' sources under the repository at `top`.
inline std::vector<source_line> program_sources(const std::filesystem::path& top)
{
    std::vector<source_line> lines;
    for (const char* dir : {"toolkit", "main", "geography", "history", "quiz", "lessonedit"}) {
        std::filesystem::path root = top / dir;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            std::string text;
            int n = 0;
            while (std::getline(in, text)) lines.push_back(parse(std::filesystem::relative(e.path(), top), ++n, text));
        }
    }
    return lines;
}

} // namespace source_literals
