#include "toolkit/fail.h"

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/text.h"
#include "toolkit/traits.h"

namespace toolkit {

namespace {

// The file error in Arabic, drawn in the big glyph font before the program
// leaves graphics, each line with its reader's text.
constexpr const char* cannot_open_line = "ju`v tjp hglgt :"; // تعذر فتح الملف :
constexpr const char* check_line =
    "jH;] lk ,[,]i ,sblji el Hu] jaydg hgfvkhl[>"; // تأكد من وجوده وسلامته ثم أعد تشغيل البرنامج.

// How long the Arabic stays before the Latin lines of the text screen.
constexpr unsigned arabic_ms = 8000;

// Puts the big font into the glyph buffer afresh (a picture may have borrowed
// it): false where it cannot be read whole, and nothing is drawn then.
bool big_font_ready(const char* failed)
{
    constexpr const char* font = "usedfont.dat";
    if (std::strcmp(failed, font) == 0) return false;
    static std::uint8_t bytes[big_font_words * 2];
    std::size_t got = 0;
    if (pc::read_file_bounded(font, bytes, sizeof bytes, got, nullptr) != pc::read_status::ok) return false;
    if (!take_font(0, bytes, got)) return false;
    big_font_loaded = 1;
    small_font_loaded = 0;
    return true;
}

} // namespace

bool show_file_error(const char* name, const char* first, const char* second, const char* latin)
{
    if (!pc::graph_open() || !big_font_ready(name)) return false;
    pc::setactivepage(0);
    pc::setvisualpage(0);
    pc::cleardevice();
    pc::setcolor(pc::WHITE);
    pc::rectangle(40, 100, 600, 250);
    draw_text(first, 580, 115, toolkit::big_font, pc::XOR_PUT);
    // The file's name in Latin letters, as it is written on the disk.
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::outtextxy(320 - pc::textwidth(name) / 2, 150, name);
    draw_text(second, 580, 175, toolkit::big_font, pc::XOR_PUT);
    // The same in English beneath, for whoever looks after the machine.
    pc::setcolor(pc::LIGHTGRAY);
    pc::outtextxy(320 - pc::textwidth(latin) / 2, 225, latin);
    pc::delay(arabic_ms);
    return true;
}

void fail_open(const char* name)
{
    char latin[160];
    std::snprintf(latin, sizeof latin, "Cannot open \"%s\".", name);
    show_file_error(name, cannot_open_line, check_line, latin);
    pc::closegraph();
    pc::printf(traits().fail_first_line, name);
    pc::printf("%s", traits().fail_second_line);
    pc::exit(2);
}

void fail_damaged(const char* name, const std::string& why)
{
    std::fprintf(stderr, "tellora: %s\n", why.c_str());
    fail_open(name);
}

std::size_t read_data_file(const char* name, void* buf, std::size_t limit)
{
    std::size_t size = 0;
    std::string why;
    switch (pc::read_file_bounded(name, buf, limit, size, &why)) {
    case pc::read_status::ok: return size;
    case pc::read_status::cannot_open: fail_open(name);
    case pc::read_status::too_long:
    case pc::read_status::failed: fail_damaged(name, why);
    }
    fail_open(name);
}

} // namespace toolkit
