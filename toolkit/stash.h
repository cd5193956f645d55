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

// The glyph buffer borrowed as picture space for the life of the object: the
// font in it is stashed when the borrow begins and, when it ends, copied back
// with the loaded flags and the stride as they were; without a stash both
// loaded flags are cleared, so that the next draw_text reads its font again
// rather than drawing the picture's bytes as glyphs. A borrow begins with the
// font in the buffer: one inside another (a dialog over a screen that holds a
// picture there) comes after unstash_font has put the font back.
class glyph_borrow {
public:
    glyph_borrow();
    ~glyph_borrow();
    glyph_borrow(const glyph_borrow&) = delete;
    glyph_borrow& operator=(const glyph_borrow&) = delete;

private:
    int big_, small_, stride_;
};

} // namespace toolkit
