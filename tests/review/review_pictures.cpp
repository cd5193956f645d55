// Review pictures for the eye: every narrator figure with its eyes and mouth
// in each state (and the hidden page with its pieces), every map view, and the
// overview as the selection screen colours it. They are written as PNGs in the
// screen's colours into the folder given, for a person to look at; nothing
// here judges them.
//
//   review-picture-writer DIR
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "geography/view_recipes.h"
#include "geography/views.h"
#include "history/figures.h"
#include "platform/graphics.h"
#include "platform/png.h"
#include "tests/harness/suite.h"
#include "toolkit/drawing.h"

namespace fs = std::filesystem;

namespace {

std::vector<pc::rgb> screen_palette()
{
    std::vector<pc::rgb> pal;
    const pc::palettetype* d = pc::getdefaultpalette();
    for (int i = 0; i < 16; ++i) pal.push_back(pc::ega_colour(d->colors[i]));
    return pal;
}

// The rectangle (0, 0) to (w - 1, h - 1) of a page.
bool write_page(const pc::machine& m, int page, int w, int h, const fs::path& file)
{
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.push_back(m.pages[page][y][x]);
    bool ok = pc::write_png_indexed(file.string(), px.data(), w, h, screen_palette());
    if (!ok) std::fprintf(stderr, "review-picture-writer: cannot write %s\n", file.c_str());
    return ok;
}

bool figures(const fs::path& dir)
{
    using namespace history;
    pc::machine& m = harness::local_screen();
    // The lessons screen's lower frame, which bounds the figures' fills.
    pc::setcolor(15);
    pc::rectangle(2, 174, 638, 349);
    pc::rectangle(3, 175, 637, 348);
    pc::rectangle(2, 325, 638, 349);
    pc::rectangle(3, 324, 637, 348);
    bool ok = true;
    for (int n = 0; n < figure_count; ++n) {
        toolkit::clear_box(4, 176, 636, 323);
        draw_figure(n);
        const figure_animation& f = figure_animations[n];
        std::string figure = "figure" + std::to_string(n);
        ok &= write_page(m, 1, 640, 350, dir / (figure + "_pieces.png"));
        const piece_point eyes[2] = {f.eye_a, f.eye_b};
        const piece_point mouths[3] = {f.mouth_1, f.mouth_2, f.mouth_3};
        for (int e = 0; e < 2; ++e)
            for (int k = 0; k < 3; ++k) {
                // The same copies the animation makes.
                eye_step(f.eye_to, eyes[e], eyes[e], f.eye_w, f.eye_h);
                mouth_step(f.mouth_to, mouths[k], mouths[k], mouths[k], f.mouth_w, f.mouth_h);
                std::string name = figure + "_eye" + "AB"[e] + "_mouth" + std::to_string(k + 1) + ".png";
                ok &= write_page(m, 0, 640, 350, dir / name);
            }
    }
    return ok;
}

bool views(const fs::path& dir)
{
    using namespace geography;
    constexpr int red = 4, yellow = 14;
    pc::machine& m = harness::local_screen();
    auto paint = [&] {
        std::uint8_t* b = &m.pages[0][0][0];
        std::fill(b, b + 640 * 350, std::uint8_t{0});
    };
    bool ok = true;
    paint();
    draw_country_view(overview_view, 0, 0);
    ok &= write_page(m, 0, 640, 141, dir / "view22_bare.png");
    fill_country(1, red);
    for (int c = 2; c <= 21; ++c) fill_country(c, yellow);
    ok &= write_page(m, 0, 640, 141, dir / "view22.png");
    for (int view = 1; view < overview_view; ++view) {
        paint();
        draw_country_view(view, 0, 0);
        char name[32];
        std::snprintf(name, sizeof name, "view%02d.png", view);
        ok &= write_page(m, 0, window_width, window_height, dir / name);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: review-picture-writer DIR\n");
        return 2;
    }
    fs::path dir = fs::absolute(argv[1]);
    fs::create_directories(dir / "figures");
    fs::create_directories(dir / "views");
    bool ok = figures(dir / "figures");
    ok &= views(dir / "views");
    if (ok) std::printf("review pictures in %s\n", dir.c_str());
    return ok ? 0 : 1;
}
