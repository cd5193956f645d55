#include "main/font_exchange.h"

#include <cstdio>

#include "main/main_menu.h"
#include "platform/dos.h"

namespace tellora {

namespace {

bool file_exists(const char* name)
{
    std::FILE* f = std::fopen(name, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

} // namespace

void finish_font_exchange()
{
    bool used = file_exists(used_font);
    bool second = file_exists(second_font);
    bool parked = file_exists(parked_font);
    if (!parked) {
        // A second font alone (left so by an exchange without one) becomes
        // the font the suite reads.
        if (!used && second) pc::rename(second_font, used_font);
        return;
    }
    if (used && second) return; // not ours: the exchange leaves it alone and refuses to run
    if (!used && second) {
        // Cut off after the first rename: finish it.
        if (pc::rename(exchange_steps[1].from, exchange_steps[1].to) == 0)
            pc::rename(exchange_steps[2].from, exchange_steps[2].to);
        return;
    }
    if (used && !second) {
        // Cut off after the second rename.
        pc::rename(exchange_steps[2].from, exchange_steps[2].to);
        return;
    }
    pc::rename(parked_font, used_font); // the parked font is the only one
}

bool exchange_font_files()
{
    if (!file_exists(used_font) || !file_exists(second_font) || file_exists(parked_font)) return false;
    for (const rename_step& s : exchange_steps) {
        if (pc::rename(s.from, s.to) != 0) {
            // Someone else changed the files meanwhile: settle what is there.
            finish_font_exchange();
            return false;
        }
    }
    return true;
}

void swap_fonts()
{
    exchange_font_files();
    restart_main();
}

} // namespace tellora
