// picture-tool: writes the outline pictures of the geography module.
//
//   picture-tool PICTURES.txt OUTPUT_DIR
//
// writes the pictures of PICTURES.txt (tools/pictures/pictures.txt:
// quesmark.dat, tree.dat, dollar.dat and saudi.dat) into OUTPUT_DIR.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/common/tool_files.h"
#include "tools/pictures/outlines.h"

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
    if (argc != 3) return tool::usage("usage: picture-tool PICTURES.txt OUTPUT_DIR\n");
    std::string text;
    if (!tool::read_whole(argv[1], text)) return tool::cannot_read("picture-tool", argv[1]);
    std::vector<pictures::named_picture> all;
    try {
        all = pictures::read_pictures(text, argv[1]);
    } catch (const std::exception& e) {
        return tool::fail("picture-tool", e.what());
    }
    std::string dir = argv[2];
    bool ok = true;
    for (const pictures::named_picture& p : all) {
        pictures::outline_picture f =
            p.inscription ? pictures::inscription_and(inscription_font, outline_limit, p.f.paths) : p.f;
        ok = write(dir + "/" + p.file, pictures::outline_bytes(f)) && ok;
    }
    return ok ? 0 : 1;
}
