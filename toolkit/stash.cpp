#include "toolkit/stash.h"

#include <cstdint>
#include <cstring>

#include "platform/dos.h"
#include "toolkit/text.h"
#include "toolkit/traits.h"

namespace toolkit {

int no_stash = 0;

namespace {
std::uint16_t* stash = nullptr;
}

void setup_font_stash()
{
    unsigned long free_bytes = pc::farcoreleft();
    bool room = traits().stash_needs_more ? free_bytes > 36000 : free_bytes >= 36000;
    if (room) stash = static_cast<std::uint16_t*>(pc::farmalloc(stash_words * 2));
    if (!stash) {
        no_stash = 1;
        big_font_loaded = 0;
    }
}

void stash_font()
{
    if (!no_stash && stash) std::memcpy(stash, glyph_buffer, stash_words * 2);
}

void unstash_font()
{
    if (!no_stash && stash)
        std::memcpy(glyph_buffer, stash, stash_words * 2);
    else
        big_font_loaded = 0;
}

glyph_borrow::glyph_borrow() : big_(big_font_loaded), small_(small_font_loaded), stride_(glyph_stride) { stash_font(); }

glyph_borrow::~glyph_borrow()
{
    unstash_font();
    if (!no_stash && stash) {
        big_font_loaded = big_;
        small_font_loaded = small_;
        glyph_stride = stride_;
    } else {
        big_font_loaded = small_font_loaded = 0;
    }
}

} // namespace toolkit
