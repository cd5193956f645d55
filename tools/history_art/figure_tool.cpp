// figure-tool: writes history/figure_data.cpp, the drawing recipes of the
// narrator figures.
//
//   figure-tool FIGURES.txt FIGURE_DATA.cpp
#include <cstdio>
#include <exception>
#include <string>

#include "tools/common/tool_files.h"
#include "tools/history_art/figures.h"

int main(int argc, char** argv)
{
    if (argc != 3) return tool::usage("usage: figure-tool FIGURES.txt FIGURE_DATA.cpp\n");
    std::string figures, text;
    if (!tool::read_whole(argv[1], figures)) return tool::cannot_read("figure-tool", argv[1]);
    try {
        text = art::figure_source(art::build_figures(figures, argv[1]));
    } catch (const std::exception& e) {
        return tool::fail("figure-tool", e.what());
    }
    if (!tool::write_whole(argv[2], text)) return tool::cannot_write("figure-tool", argv[2]);
    return 0;
}
