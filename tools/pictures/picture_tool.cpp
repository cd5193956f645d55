// picture-tool: writes the outline pictures of the geography module.
//
//   picture-tool OUTPUT_DIR   write quesmark.dat, tree.dat, dollar.dat and saudi.dat
#include <cstdio>
#include <string>

#include "tools/common/tool_files.h"
#include "tools/pictures/figures.h"

namespace {

// The readers hold 500 bytes of an outline file.
constexpr std::size_t outline_limit = 500;
constexpr const char* inscription_font = TELLORA_SYSTEM_FONTS "/noto/NotoNaskhArabic-Bold.ttf";

bool write(const std::string& path, const std::string& bytes)
{
    if (bytes.empty() || bytes.size() > outline_limit) {
        std::fprintf(stderr, "picture-tool: %s would hold %zu bytes\n", path.c_str(), bytes.size());
        return false;
    }
    if (tool::write_whole(path, bytes)) return true;
    tool::cannot_write("picture-tool", path);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return tool::usage("usage: picture-tool OUTPUT_DIR\n");
    std::string dir = argv[1];
    using namespace pictures;
    bool ok = write(dir + "/quesmark.dat", outline_bytes(question_mark()));
    ok = write(dir + "/tree.dat", outline_bytes(palm_tree())) && ok;
    ok = write(dir + "/dollar.dat", outline_bytes(coin())) && ok;
    ok = write(dir + "/saudi.dat", outline_bytes(inscription_and_sword(inscription_font, outline_limit))) && ok;
    return ok ? 0 : 1;
}
