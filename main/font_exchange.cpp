#include "main/font_exchange.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "main/main_menu.h"
#include "platform/console.h"
#include "platform/datadir.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "toolkit/text.h"

namespace tellora {

namespace {

// Shows a line on the bottom row of the screen, where the console writes.
// The F1 hint lies there: its strip below the line at y 325 is cleared to
// the screen's yellow first, so that the line is not written over its letters.
void console_line(const std::string& text)
{
    toolkit::mouse_hide();
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::bar(1, 326, 638, 348);
    toolkit::mouse_show();
    pc::gotoxy(1, 25);
    pc::printf("%-79.79s", text.c_str());
}

} // namespace

bool whole_big_font(const std::string& name, std::string* why)
{
    constexpr std::size_t bytes = static_cast<std::size_t>(toolkit::big_font_words) * 2;
    std::string data;
    if (pc::read_file_bounded(name.c_str(), bytes, data, why) != pc::read_status::ok) return false;
    std::string problem = toolkit::font_problem(0, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    if (problem.empty()) return true;
    if (why) *why = name + " " + problem;
    return false;
}

void finish_font_exchange()
{
    // Under the data directory's lock, so that the first font missing
    // between two renames of an exchange running now is never taken for a
    // font the user deleted.
    pc::data_dir_lock lock;
    pc::settle_font_files();
    // A second font alone (left so by a user) becomes the font the suite
    // reads.
    struct stat st {};
    if (::lstat(used_font, &st) != 0 && errno == ENOENT && ::lstat(second_font, &st) == 0 && S_ISREG(st.st_mode))
        pc::rename(second_font, used_font);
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
