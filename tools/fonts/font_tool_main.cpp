// font-tool: renders one of the installation's font files.
//
//   font-tool [--fonts DIR] [--touchups DIR] [--report] [TRIAL...] FILE OUT
//
// FILE is usedfont.dat, scndfont.dat, lets.bin or smallfon.dat; the file is
// written to OUT. --report lists, for every form, the squeeze, ink lost at
// the cell edges, faint marks kept and the rows the ink spans, for review.
// TRIAL options change the recipe to try other settings: --typeface FILE
// (relative to the font directory), --size PX, --baseline ROW,
// --threshold T, --embolden PX, --square-dots on|off, --dot-mass PX, --dot-size PX, --widen on|off.
#include "toolkit/letters.h"
#include "tools/common/tool_files.h"
#include "tools/fonts/font_file.h"
#include "tools/fonts/recipes.h"
#include "tools/fonts/touchups.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() { return tool::usage("usage: font-tool [--fonts DIR] [--touchups DIR] [--report] FILE OUT\n"); }

const char* form_name(int form)
{
    static const char* names[] = {"iso", "ini", "med", "fin"};
    return names[form & 3];
}

} // namespace

int main(int argc, char** argv)
{
    std::string font_dir = fonts::default_font_dir, touchup_dir = TELLORA_FONT_TOUCHUPS, file, out;
    bool report = false;
    const char *typeface = nullptr, *size = nullptr, *baseline = nullptr, *threshold = nullptr, *embolden = nullptr,
               *square_dots = nullptr, *dot_mass = nullptr, *dot_size = nullptr, *widen = nullptr;
    for (int i = 1; i < argc; ++i) {
        auto option = [&](const char* name, const char*& value) {
            if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        if (option("--typeface", typeface) || option("--size", size) || option("--baseline", baseline) ||
            option("--threshold", threshold) || option("--embolden", embolden) ||
            option("--square-dots", square_dots) || option("--dot-mass", dot_mass) || option("--dot-size", dot_size) ||
            option("--widen", widen))
            continue;
        if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc)
            font_dir = argv[++i];
        else if (std::strcmp(argv[i], "--touchups") == 0 && i + 1 < argc)
            touchup_dir = argv[++i];
        else if (std::strcmp(argv[i], "--report") == 0)
            report = true;
        else if (file.empty())
            file = argv[i];
        else if (out.empty())
            out = argv[i];
        else
            return usage();
    }
    if (file.empty() || out.empty()) return usage();
    const fonts::font_recipe* recipe = fonts::find_recipe(file);
    if (!recipe) {
        std::fprintf(stderr, "font-tool: no recipe for %s\n", file.c_str());
        return 2;
    }
    fonts::font_recipe trial = *recipe;
    if (typeface) trial.typeface = typeface;
    if (size) trial.pixel_size = std::atof(size);
    if (baseline) trial.cell.baseline_row = std::atoi(baseline);
    if (threshold) trial.cell.threshold = std::atof(threshold);
    if (embolden) trial.cell.embolden = std::atof(embolden);
    if (square_dots) trial.cell.square_dots = std::strcmp(square_dots, "on") == 0;
    if (dot_mass) trial.cell.dot_mass = std::atof(dot_mass);
    if (dot_size) trial.cell.dot_size = std::atoi(dot_size);
    if (widen) trial.cell.widen = std::strcmp(widen, "on") == 0;
    std::vector<std::uint16_t> words;
    std::vector<fonts::built_form> forms;
    std::string error;
    if (!fonts::build_font(trial, font_dir, touchup_dir, words, error, &forms)) {
        std::fprintf(stderr, "font-tool: %s\n", error.c_str());
        return 1;
    }
    if (!fonts::write_words(out, words)) {
        std::fprintf(stderr, "font-tool: cannot write %s\n", out.c_str());
        return 1;
    }
    if (report) {
        for (const auto& f : forms) {
            if (f.glyph_index == toolkit::connector_index) continue;
            const auto& r = f.report;
            std::printf("%c %s scale %.2f x %.2f clipped %d rescued %d extended %d rows %d..%d%s\n",
                        toolkit::letter_table[static_cast<std::size_t>(f.glyph_index)], form_name(f.form), r.scale,
                        r.scale_y, r.clipped, r.rescued, r.extended, r.top, r.bottom, r.missing ? " missing" : "");
        }
    }
    return 0;
}
