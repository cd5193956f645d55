// figure-tool: writes history/figure_data.cpp, the drawing recipes of the
// narrator figures.
//
//   figure-tool FIGURE_DATA.cpp
#include <cstdio>
#include <exception>
#include <string>

#include "tools/history_art/figures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: figure-tool FIGURE_DATA.cpp\n");
        return 2;
    }
    std::string text;
    try {
        text = art::figure_source(art::build_figures());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "figure-tool: %s\n", e.what());
        return 1;
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "figure-tool: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
