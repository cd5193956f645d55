// layout-text: converts between Unicode Arabic and layout text.
//
//   layout-text to-layout [TEXT...]
//   layout-text from-layout [--western-digits] [TEXT...]
//
// Each TEXT argument (UTF-8) is converted and printed on a line of its own;
// without TEXT arguments every line of standard input is converted.
#include "tools/common/tool_files.h"
#include "tools/layout/layout_text.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

int usage()
{
    return tool::usage("usage: layout-text to-layout [TEXT...]\n"
                       "       layout-text from-layout [--western-digits] [TEXT...]\n");
}

bool convert(bool to, layout::digit_style digits, const std::string& in, std::string& out, std::string& error)
{
    return to ? layout::to_layout(in, out, &error) : layout::from_layout(in, out, digits, &error);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage();
    bool to = std::strcmp(argv[1], "to-layout") == 0;
    if (!to && std::strcmp(argv[1], "from-layout") != 0) return usage();
    auto digits = layout::digit_style::arabic_indic;
    std::vector<std::string> texts;
    for (int i = 2; i < argc; ++i) {
        if (!to && std::strcmp(argv[i], "--western-digits") == 0)
            digits = layout::digit_style::western;
        else
            texts.emplace_back(argv[i]);
    }
    bool from_stdin = texts.empty();
    int status = 0;
    std::string line, out, error;
    for (std::size_t n = 0;; ++n) {
        if (from_stdin) {
            if (!std::getline(std::cin, line)) break;
            if (!line.empty() && line.back() == '\r') line.pop_back();
        } else {
            if (n == texts.size()) break;
            line = texts[n];
        }
        if (convert(to, digits, line, out, error)) {
            std::cout << out << '\n';
        } else {
            std::fprintf(stderr, "layout-text: line %zu: %s\n", n + 1, error.c_str());
            std::cout << '\n';
            status = 1;
        }
    }
    return status;
}
