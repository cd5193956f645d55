#include "main/font_exchange.h"

#include <cstdio>
#include <string>

#include "main/main_menu.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "toolkit/text.h"

namespace tellora {

namespace {

// An image's first two words: its width and height less one.
constexpr unsigned glyph_width_word = 12;
constexpr unsigned glyph_height_word = 20;

// Shows a line on the bottom row of the screen, where the console writes.
void console_line(const std::string& text)
{
    pc::gotoxy(1, 25);
    pc::printf("%-79.79s", text.c_str());
}

} // namespace

bool whole_big_font(const std::string& name, std::string* why)
{
    auto fail = [&](const std::string& what) {
        if (why) *why = name + " " + what;
        return false;
    };
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return fail("cannot be read");
    std::string data;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    std::fclose(f);
    constexpr std::size_t bytes = static_cast<std::size_t>(toolkit::big_font_words) * 2;
    if (data.size() != bytes)
        return fail("is " + std::to_string(data.size()) + " bytes, not the " + std::to_string(bytes) + " of a font");
    auto word = [&](std::size_t w) {
        return static_cast<unsigned>(static_cast<unsigned char>(data[2 * w])) |
               static_cast<unsigned>(static_cast<unsigned char>(data[2 * w + 1])) << 8;
    };
    for (std::size_t slot = 0; slot + toolkit::big_stride <= static_cast<std::size_t>(toolkit::big_font_words);
         slot += toolkit::big_stride)
        if (word(slot) != glyph_width_word || word(slot + 1) != glyph_height_word)
            return fail("has a broken image at word " + std::to_string(slot));
    return true;
}

void finish_font_exchange()
{
    pc::settle_font_files();
    // A second font alone (left so by a user) becomes the font the suite
    // reads.
    std::FILE* u = std::fopen(used_font, "rb");
    std::FILE* s = u ? nullptr : std::fopen(second_font, "rb");
    if (u) std::fclose(u);
    if (s) {
        std::fclose(s);
        pc::rename(second_font, used_font);
    }
}

bool exchange_font_files(std::string* why)
{
    std::string error;
    pc::font_exchange_result r = pc::exchange_font_files(whole_big_font, &error);
    if (why) *why = error;
    return r == pc::font_exchange_result::exchanged;
}

void swap_fonts()
{
    std::string why;
    pc::font_exchange_result r = pc::exchange_font_files(whole_big_font, &why);
    if (r == pc::font_exchange_result::failed) {
        console_line("Fonts not exchanged: " + why);
        return;
    }
    restart_main();
}

} // namespace tellora
