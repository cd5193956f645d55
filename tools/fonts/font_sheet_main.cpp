// font-sheet: a review picture of a glyph font or the digit font.
//
//   font-sheet [--texts FILE] FONT OUT.png
//
// FONT is a font file of the installation; the sheet shows every image and
// the texts of FILE (one layout text a line; digit strings for the digit
// font), drawn as the suite draws them. The PNG is indexed with the EGA
// colours, so every pixel keeps its colour index.
#include "platform/png.h"
#include "tools/common/tool_files.h"
#include "tools/fonts/font_file.h"
#include "tools/fonts/sheet.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

int usage() { return tool::usage("usage: font-sheet [--texts FILE] FONT OUT.png\n"); }

} // namespace

int main(int argc, char** argv)
{
    std::string texts_path, font_path, out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--texts") == 0 && i + 1 < argc)
            texts_path = argv[++i];
        else if (font_path.empty())
            font_path = argv[i];
        else if (out.empty())
            out = argv[i];
        else
            return usage();
    }
    if (font_path.empty() || out.empty()) return usage();
    std::vector<std::uint16_t> font;
    if (!fonts::read_words(font_path, font) || fonts::kind_of(font) == fonts::font_kind::unknown) {
        std::fprintf(stderr, "font-sheet: %s is not a font file of the suite\n", font_path.c_str());
        return 1;
    }
    if (texts_path.empty())
        texts_path = fonts::kind_of(font) == fonts::font_kind::digits ? TELLORA_FONT_DIR "/sample_digits.txt"
                                                                      : TELLORA_FONT_DIR "/sample_texts.txt";
    std::vector<std::string> texts;
    std::string text;
    tool::read_whole(texts_path, text);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.empty() || line[0] != '#') texts.push_back(line);
    fonts::canvas sheet = fonts::make_sheet(font, texts);
    // The default EGA palette: index i shows EGA colour value i, except
    // brown (6 shows 20) and the bright colours 8..15 (56..63).
    static const int ega_default[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    std::vector<pc::rgb> palette;
    for (int v : ega_default) palette.push_back(pc::ega_colour(v));
    if (!pc::write_png_indexed(out, sheet.px.data(), sheet.width, sheet.height, palette)) {
        std::fprintf(stderr, "font-sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
