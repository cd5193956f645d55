// picture-tool: writes the outline pictures of the geography module.
//
//   picture-tool OUTPUT_DIR   write quesmark.dat, tree.dat, dollar.dat and saudi.dat
#include <cstdio>
#include <fstream>
#include <string>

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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "picture-tool: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture-tool OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    using namespace pictures;
    bool ok = write(dir + "/quesmark.dat", outline_bytes(question_mark()));
    ok = write(dir + "/tree.dat", outline_bytes(palm_tree())) && ok;
    ok = write(dir + "/dollar.dat", outline_bytes(coin())) && ok;
    ok = write(dir + "/saudi.dat", outline_bytes(inscription_and_sword(inscription_font, outline_limit))) && ok;
    return ok ? 0 : 1;
}
