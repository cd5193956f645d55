// lesson-tool: the lessons of the history module, between their UTF-8
// sources and the body files the module reads.
//
//   lesson-tool compile SOURCE BODY     write BODY from SOURCE
//   lesson-tool decompile BODY [SOURCE] write BODY's pages as a source
//                                       (to standard output without SOURCE)
//   lesson-tool report SOURCE           the lines of each page, for authors
//
// A refused source leaves BODY as it was: the new file is written beside it
// and renamed over it only when complete. Exit code 0 on success, 1 when a
// file is refused or cannot be read or written, 2 on a wrong command line.
#include "tools/common/tool_files.h"
#include "tools/lessons/body_file.h"
#include "tools/lessons/lesson_source.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

int usage()
{
    return tool::usage("usage: lesson-tool compile SOURCE BODY\n"
                       "       lesson-tool decompile BODY [SOURCE]\n"
                       "       lesson-tool report SOURCE\n");
}

bool read_file(const std::string& path, std::string& out) { return tool::read_whole(path, out); }

// Writes the file whole or not at all.
bool write_file(const std::string& path, const std::string& bytes) { return tool::write_whole(path, bytes); }

void print_notes(const std::string& file, const std::vector<lessons::note>& notes, const char* kind)
{
    for (const lessons::note& n : notes) {
        if (n.line > 0)
            std::fprintf(stderr, "%s:%d: %s: %s\n", file.c_str(), n.line, kind, n.message.c_str());
        else
            std::fprintf(stderr, "%s: %s: %s\n", file.c_str(), kind, n.message.c_str());
    }
}

// Reads and compiles a source, printing its warnings and errors; false when
// it cannot be read.
bool compile_file(const std::string& source_path, lessons::compiled& c)
{
    std::string source;
    if (!read_file(source_path, source)) {
        std::fprintf(stderr, "lesson-tool: cannot read %s\n", source_path.c_str());
        return false;
    }
    c = lessons::compile_source(source);
    print_notes(source_path, c.warnings, "warning");
    print_notes(source_path, c.errors, "error");
    return true;
}

int compile(const std::string& source_path, const std::string& body_path)
{
    lessons::compiled c;
    if (!compile_file(source_path, c)) return 1;
    if (!c.errors.empty()) {
        std::fprintf(stderr, "lesson-tool: %s refused; %s left as it was\n", source_path.c_str(), body_path.c_str());
        return 1;
    }
    if (c.pages.empty()) {
        std::fprintf(stderr, "%s: error: no pages\n", source_path.c_str());
        return 1;
    }
    if (!write_file(body_path, lessons::encode_body(c.pages))) {
        std::fprintf(stderr, "lesson-tool: cannot write %s\n", body_path.c_str());
        return 1;
    }
    return 0;
}

int report(const std::string& source_path)
{
    lessons::compiled c;
    if (!compile_file(source_path, c)) return 1;
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
        std::size_t chars = 0;
        for (const std::string& line : c.pages[i].lines) chars += line.size();
        std::printf("page %zu: %zu lines of %d, %zu characters\n", i, c.pages[i].lines.size(), lessons::max_lines,
                    chars);
    }
    return c.errors.empty() ? 0 : 1;
}

int decompile(const std::string& body_path, const char* source_path)
{
    std::string body;
    if (!read_file(body_path, body)) {
        std::fprintf(stderr, "lesson-tool: cannot read %s\n", body_path.c_str());
        return 1;
    }
    auto d = lessons::decode_body(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    for (const lessons::note& n : d.warnings)
        std::fprintf(stderr, "%s: record %d: warning: %s\n", body_path.c_str(), n.line, n.message.c_str());
    int unreadable = 0;
    std::string text = lessons::page_source(d.pages, &unreadable);
    if (unreadable > 0)
        std::fprintf(stderr, "%s: warning: %d bytes outside the letter table shown as U+FFFD\n", body_path.c_str(),
                     unreadable);
    if (source_path == nullptr) {
        std::cout << text;
        return std::cout ? 0 : 1;
    }
    if (!write_file(source_path, text)) {
        std::fprintf(stderr, "lesson-tool: cannot write %s\n", source_path);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "compile") == 0) return compile(argv[2], argv[3]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "decompile") == 0)
        return decompile(argv[2], argc == 4 ? argv[3] : nullptr);
    if (argc == 3 && std::strcmp(argv[1], "report") == 0) return report(argv[2]);
    return usage();
}
