// The font stash: a far block that keeps a copy of the big font while a
// dialog or a picture borrows the glyph buffer.
#pragma once

namespace toolkit {

constexpr int stash_words = 17748;

extern int no_stash;

// At start: allocate the stash when the far heap has room, else run without.
void setup_font_stash();
void stash_font();
void unstash_font();

} // namespace toolkit
