// A glyph font file of any content: the big font, the small font or the
// digit font, checked and taken as their loaders take them, then every glyph
// drawn with every putimage operation, on the screen and across its edges. A
// whole input is the file itself; a shorter one is also written over the
// shipped font at an offset it gives, so that every glyph's header gets
// mutated. A font the check refuses is put into the buffer as it is all the
// same: the glyph buffer may hold anything (a picture borrows it), and the
// renderer must stay inside it whatever it holds.
#include <algorithm>
#include <cstring>

#include "tests/fuzz/fuzz_support.h"
#include "toolkit/text.h"

namespace {

const char* const font_files[3] = {"usedfont.dat", "lets.bin", "smallfon.dat"};

void draw_every_glyph(int font)
{
    static char text[256];
    int n = 0;
    for (int c = 1; c < 256; ++c) text[n++] = static_cast<char>(c);
    text[n] = 0;
    // Inside the screen, and across its edges.
    const int places[][2] = {{600, 100}, {639, 340}, {20, -10}};
    for (int op = pc::COPY_PUT; op <= pc::NOT_PUT; ++op)
        for (const auto& at : places) {
            if (font == 2) {
                toolkit::draw_digits("0123456789", at[0], at[1], op);
                continue;
            }
            // Runs of 40 characters, so that each run stays near the screen.
            for (int from = 0; from < n; from += 40) {
                char run[41];
                std::size_t len = std::strlen(text + from) < 40 ? std::strlen(text + from) : 40;
                std::memcpy(run, text + from, len);
                run[len] = 0;
                toolkit::draw_text(run, at[0], at[1], font, op);
            }
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::machine();
    static bool digits_once = (toolkit::load_digit_font(), true); // its flag: from now on the digit buffer is used
    (void)digits_once;
    if (size < 1) return 0;
    int font = data[0] % 3;
    fuzz::exact input(data + 1, size - 1);
    if (!toolkit::take_font(font, input.p, input.n)) {
        static std::vector<std::uint8_t> base[3];
        if (base[font].empty()) base[font] = fuzz::shipped(font_files[font]);
        std::vector<std::uint8_t> file = base[font];
        std::size_t at = input.n >= 2 ? (input.p[0] | input.p[1] << 8) * 2 % file.size() : 0;
        for (std::size_t i = 2; i < input.n && at < file.size(); ++i) file[at++] = input.p[i];
        bool refused = !toolkit::font_problem(font, file.data(), file.size()).empty();
        if (refused == toolkit::take_font(font, file.data(), file.size())) std::abort(); // the two agree
        if (refused) {
            std::uint16_t* into = font == 2 ? nullptr : toolkit::glyph_buffer;
            if (!into) return 0; // the digit buffer is the loader's own: a refused font never reaches it
            std::memcpy(into, file.data(), std::min(file.size(), sizeof toolkit::glyph_buffer));
        }
    }
    // The loaders' own flags: the glyph buffer now holds this font.
    toolkit::big_font_loaded = font == 0;
    toolkit::small_font_loaded = font == 1;
    toolkit::glyph_stride = font == 1 ? toolkit::small_stride : toolkit::big_stride;
    draw_every_glyph(font);
    return 0;
}
