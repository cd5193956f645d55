// make-icons: the suite's icon and its software-centre screenshots.
//
//   make-icons icons MAP.dat DIR        DIR/tellora-SIZE.png (16 to 512),
//                                      DIR/tellora-maskable-512.png and DIR/tellora.svg
//   make-icons screenshot SHOT.png OUT.png
#include <cstring>
#include <string>

#include "tools/common/tool_files.h"
#include "tools/icon/icon.h"
#include "tools/icon/screenshot.h"

namespace {

constexpr int sizes[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};

constexpr const char* name = "make-icons";

int fail(const std::string& what) { return tool::fail(name, what); }

int make_icons(const std::string& map, const std::string& dir)
{
    icon::indexed banner;
    if (!icon::read_banner(map, banner)) return fail("cannot read the banner picture of " + map);
    for (int size : sizes) {
        std::string path = dir + "/tellora-" + std::to_string(size) + ".png";
        if (!icon::write_png(path, icon::draw_icon(banner, size), true)) return fail("cannot write " + path);
    }
    std::string maskable = dir + "/tellora-maskable-512.png";
    if (!icon::write_png(maskable, icon::draw_maskable(banner, 512), false)) return fail("cannot write " + maskable);
    std::string path = dir + "/tellora.svg";
    if (!tool::write_whole(path, icon::icon_svg(banner))) return fail("cannot write " + path);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "icons") == 0) return make_icons(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "screenshot") == 0) {
        icon::picture p;
        if (!icon::read_screenshot(argv[2], p)) return fail(std::string("cannot read ") + argv[2]);
        if (!icon::write_png(argv[3], p, false)) return fail(std::string("cannot write ") + argv[3]);
        return 0;
    }
    return tool::usage("usage: make-icons icons MAP.dat DIR | make-icons screenshot SHOT.png OUT.png\n");
}
