// font_legibility: how well a reader that no one here wrote reads the big
// glyph fonts. Tesseract (its Arabic model) reads the 21 country names of the
// selection screen and the lines of one lesson page, each drawn exactly as
// the suite draws it (draw_text: right to left, 13-pixel steps, the joining
// forms, the connector for 'J'), with usedfont.dat and with scndfont.dat,
// and the same strings set in Noto Sans Arabic Bold at the same em size.
// It prints the character error rate of each: the edit distance between
// what Tesseract read and the text, over the length of the text (spaces and
// tatweels left out of both).
//
//   font_legibility [--keep DIR] [--only FILE] DATA_DIR [FONT_DIR]
//
// DATA_DIR holds usedfont.dat, scndfont.dat and the body file "sadrel";
// FONT_DIR is where the Debian font packages put their files. Every picture
// is enlarged (nearest neighbour: three times, and three times across by four
// down as the window shows it) and given a white margin, dark ink on white,
// before Tesseract reads it, in three ways (see main). --keep
// leaves the pictures in DIR and prints every reading; --only measures one
// of the two font files and nothing else (for trying recipes).
#include "geography/countries.h"
#include "platform/png.h"
#include "platform/utf8.h"
#include "tools/fonts/font_file.h"
#include "tools/fonts/sheet.h"
#include "tools/fonts/typeface.h"
#include "tools/layout/layout_text.h"
#include "tools/lessons/body_file.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int zoom = 3, margin = 12, cell_h = 21, step = 13;
constexpr double noto_em = 16;
constexpr const char* noto_face = "noto/NotoSansArabic-Bold.ttf";
constexpr const char* lesson_file = "sadrel";
constexpr int lesson_page = 0;

// A grey picture, 0 = black, 255 = white.
struct grey {
    int width, height;
    std::vector<std::uint8_t> px;
};

// Code points of UTF-8 text, leaving out spaces, tatweels and direction marks.
std::u32string letters_of(const std::string& s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = pc::next_code_point(s, i);
        if (cp == ' ' || cp == '\n' || cp == '\t' || cp == 0x0640 || cp == 0x200E || cp == 0x200F || cp == 0x200C ||
            cp == 0x200D || cp == 0x0C)
            continue;
        out.push_back(cp);
    }
    return out;
}

std::size_t edit_distance(const std::u32string& a, const std::u32string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// A picture ready for the reader: enlarged, zoom_y rows a row, with a margin.
grey framed(const grey& g, int zoom_y)
{
    grey out{g.width * zoom + 2 * margin, g.height * zoom_y + 2 * margin, {}};
    out.px.assign(static_cast<std::size_t>(out.width) * out.height, 255);
    for (int y = 0; y < g.height * zoom_y; ++y)
        for (int x = 0; x < g.width * zoom; ++x)
            out.px[static_cast<std::size_t>(y + margin) * out.width + x + margin] =
                g.px[static_cast<std::size_t>(y / zoom_y) * g.width + x / zoom];
    return out;
}

// Layout text as draw_text draws it: light ink on black, here dark on white.
grey draw_suite(const std::vector<std::uint16_t>& font, const std::string& text)
{
    int width = static_cast<int>(text.size()) * step;
    fonts::canvas c(width, cell_h, 0);
    fonts::draw_layout_text(c, font, text, width - step, 0);
    grey g{width, cell_h, std::vector<std::uint8_t>(c.px.size())};
    for (std::size_t i = 0; i < c.px.size(); ++i) g.px[i] = c.px[i] ? 0 : 255;
    return g;
}

// The same words set in a typeface, one line with the baseline where the
// glyph fonts have theirs.
grey draw_typeface(fonts::typeface* face, const std::string& utf8)
{
    // The run is shaped right to left as a whole; a number reads left to
    // right, so its digits go in reversed.
    std::string text;
    std::vector<std::string> number;
    auto flush = [&] {
        for (auto d = number.rbegin(); d != number.rend(); ++d) text += *d;
        number.clear();
    };
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = (static_cast<unsigned char>(utf8[i]) & 0xE0) == 0xC0 ? 2 : 1;
        std::string c = utf8.substr(i, n);
        i += n;
        bool digit = c.size() == 2 && c[0] == '\xD9' && static_cast<unsigned char>(c[1]) >= 0xA0 &&
                     static_cast<unsigned char>(c[1]) <= 0xAB;
        if (digit) {
            number.push_back(c);
        } else {
            flush();
            text += c;
        }
    }
    flush();
    fonts::shaped_run run = fonts::shape_arabic(face, text);
    int width = static_cast<int>(run.advance) + 8;
    fonts::coverage cov = fonts::render_run(face, run, 1.0, 4, width, cell_h + 4, 15);
    grey g{width, cell_h + 4, std::vector<std::uint8_t>(cov.value.size())};
    for (std::size_t i = 0; i < cov.value.size(); ++i)
        g.px[i] = static_cast<std::uint8_t>(std::lround(255 * (1 - std::clamp(cov.value[i], 0.0f, 1.0f))));
    return g;
}

bool write_grey(const std::string& path, const grey& g)
{
    static std::vector<pc::rgb> palette = [] {
        std::vector<pc::rgb> p(256);
        for (int i = 0; i < 256; ++i)
            p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                              static_cast<std::uint8_t>(i)};
        return p;
    }();
    return pc::write_png_indexed(path, g.px.data(), g.width, g.height, palette);
}

// What Tesseract reads in each of a list of picture files, each as one line
// of Arabic: one run of Tesseract over the list, the pages apart by form feeds.
std::vector<std::string> read_pictures(const std::string& dir, const std::vector<std::string>& paths, int psm,
                                       const char* options)
{
    std::string list = dir + "/list.txt";
    {
        std::ofstream out(list);
        for (const std::string& p : paths) out << p << "\n";
    }
    // One thread each: the bench runs beside other work.
    std::string command = "OMP_THREAD_LIMIT=1 tesseract '" + list + "' stdout -l ara --psm " + std::to_string(psm) +
                          " " + options + " 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    std::string all;
    if (p) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
        pclose(p);
    }
    unlink(list.c_str());
    std::vector<std::string> pages;
    std::stringstream in(all);
    std::string page;
    while (std::getline(in, page, '\f')) {
        while (!page.empty() && (page.back() == '\n' || page.back() == ' ')) page.pop_back();
        while (!page.empty() && page.front() == '\n') page.erase(page.begin());
        pages.push_back(page);
    }
    pages.resize(paths.size());
    return pages;
}

struct sample {
    std::string layout; // the text as the suite stores it
    std::string truth;  // the same in Unicode
};

struct tally {
    std::size_t errors = 0, letters = 0;
    double rate() const { return letters ? 100.0 * static_cast<double>(errors) / static_cast<double>(letters) : 0; }
};

int usage()
{
    std::fprintf(stderr, "usage: font_legibility [--keep DIR] [--only FILE] DATA_DIR [FONT_DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string keep, only, data_dir, font_dir = "/usr/share/fonts/truetype";
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc)
            keep = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else
            args.push_back(argv[i]);
    }
    if (args.empty() || args.size() > 2) return usage();
    data_dir = args[0];
    if (args.size() == 2) font_dir = args[1];
    if (std::system("tesseract --list-langs 2>/dev/null | grep -qx ara") != 0) {
        std::fprintf(stderr, "font_legibility: needs Tesseract with its Arabic model "
                             "(Debian: tesseract-ocr tesseract-ocr-ara)\n");
        return 1;
    }

    std::vector<sample> names, page;
    for (int i = 1; i <= geography::country_count; ++i) {
        sample s{geography::country_names[i], {}};
        layout::from_layout(s.layout, s.truth);
        names.push_back(s);
    }
    {
        std::ifstream in(data_dir + "/" + lesson_file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        lessons::decoded d = lessons::decode_body(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        if (d.pages.size() <= lesson_page) {
            std::fprintf(stderr, "font_legibility: cannot read the lesson %s/%s\n", data_dir.c_str(), lesson_file);
            return 1;
        }
        for (const std::string& line : d.pages[lesson_page].lines) {
            if (line.empty()) continue;
            sample s{line, {}};
            layout::from_layout(s.layout, s.truth);
            page.push_back(s);
        }
    }

    std::string dir = keep;
    if (dir.empty()) {
        char tmpl[] = "/tmp/font_legibility.XXXXXX";
        if (!mkdtemp(tmpl)) return 1;
        dir = tmpl;
    } else {
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        if (made) {
            std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), made.message().c_str());
            return 1;
        }
    }

    struct setter {
        const char* name;
        std::vector<std::uint16_t> font; // empty: the typeface
    };
    std::vector<setter> setters{{"usedfont.dat", {}}, {"scndfont.dat", {}}, {"Noto Sans Arabic Bold", {}}};
    for (int s = 0; s < 2; ++s)
        if (!fonts::read_words(data_dir + "/" + setters[static_cast<std::size_t>(s)].name,
                               setters[static_cast<std::size_t>(s)].font)) {
            std::fprintf(stderr, "font_legibility: cannot read %s/%s\n", data_dir.c_str(),
                         setters[static_cast<std::size_t>(s)].name);
            return 1;
        }
    fonts::typeface* noto = fonts::open_typeface(font_dir + "/" + noto_face, noto_em, true);
    if (!noto) {
        std::fprintf(stderr, "font_legibility: cannot open %s/%s\n", font_dir.c_str(), noto_face);
        return 1;
    }

    bool verbose = !keep.empty();
    // Three readings of each picture. Tesseract's own reading of a line
    // (--psm 7) first finds the line's letters and words, and drops a row
    // that it takes for noise: one whose pieces are mostly small, as a name
    // is whose dots outnumber its joined strokes (تـــونــس: two strokes,
    // three dots), whatever the typeface. The second reading is the same
    // with that rejection of rows turned off; the raw reading (--psm 13)
    // reads the picture as it is.
    struct reading {
        const char* name;
        int psm;
        const char* options;
    };
    constexpr int reading_count = 3;
    const reading readings[reading_count] = {
        {"line", 7, ""}, {"line, no noise rows", 7, "-c textord_noise_rejrows=0"}, {"raw line", 13, ""}};
    std::printf("character error rate, names / lesson page\n");
    std::printf("%-28s", "");
    for (const reading& r : readings) std::printf(" %21s", r.name);
    std::printf("\n");
    // Square pixels (three by three), and pixels as the window shows the
    // 640 x 350 screen on a 4:3 picture, about 1.37 times taller than wide
    // (three by four).
    for (int zoom_y : {zoom, 4})
        for (std::size_t s = 0; s < setters.size(); ++s) {
            if (!only.empty() && only != setters[s].name) continue;
            tally t[2 * reading_count];
            const std::vector<sample>* sets[2] = {&names, &page};
            for (int set = 0; set < 2; ++set) {
                std::vector<std::string> paths;
                for (std::size_t i = 0; i < sets[set]->size(); ++i) {
                    const sample& smp = (*sets[set])[i];
                    grey g = setters[s].font.empty() ? draw_typeface(noto, smp.truth)
                                                     : draw_suite(setters[s].font, smp.layout);
                    paths.push_back(dir + "/" + std::to_string(s) + (set ? "-page-" : "-name-") + std::to_string(i) +
                                    ".png");
                    write_grey(paths.back(), framed(g, zoom_y));
                }
                for (int mode = 0; mode < reading_count; ++mode) {
                    const reading& r = readings[mode];
                    std::vector<std::string> read = read_pictures(dir, paths, r.psm, r.options);
                    tally& tt = t[2 * mode + set];
                    for (std::size_t i = 0; i < paths.size(); ++i) {
                        const sample& smp = (*sets[set])[i];
                        std::u32string want = letters_of(smp.truth), got = letters_of(read[i]);
                        tt.errors += edit_distance(want, got);
                        tt.letters += want.size();
                        if (verbose) std::printf("  %s: %s | %s\n", r.name, smp.truth.c_str(), read[i].c_str());
                    }
                }
                if (keep.empty())
                    for (const std::string& path : paths) unlink(path.c_str());
            }
            std::string label = std::string(setters[s].name) + (zoom_y == zoom ? " 3x3" : " 3x4");
            std::printf("%-28s", label.c_str());
            for (int mode = 0; mode < reading_count; ++mode)
                std::printf(" %9.1f%% / %8.1f%%", t[2 * mode].rate(), t[2 * mode + 1].rate());
            std::printf("\n");
            std::fflush(stdout);
        }
    fonts::close_typeface(noto);
    if (keep.empty()) rmdir(dir.c_str());
    return 0;
}
