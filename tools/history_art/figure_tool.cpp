// figure-tool: writes history/figure_data.cpp, the drawing recipes of the
// narrator figures.
//
//   figure-tool FIGURE_DATA.cpp
#include <cstdio>
#include <exception>
#include <string>

#include "tools/common/tool_files.h"
#include "tools/history_art/figures.h"

int main(int argc, char** argv)
{
    if (argc != 2) return tool::usage("usage: figure-tool FIGURE_DATA.cpp\n");
    std::string text;
    try {
        text = art::figure_source(art::build_figures());
    } catch (const std::exception& e) {
        return tool::fail("figure-tool", e.what());
    }
    if (!tool::write_whole(argv[1], text)) return tool::cannot_write("figure-tool", argv[1]);
    return 0;
}
