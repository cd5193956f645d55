// The scratch borrows of the glyph buffer and the invert buffer: whatever a
// screen parks in them, the buffer's owner finds its state as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/graphics.h"
#include "tests/harness/suite.h"
#include "toolkit/menu.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"

using namespace toolkit;

namespace {

// What the owner of a buffer relies on, read after a borrow.
using owner_state = std::vector<long>;

owner_state font_state()
{
    owner_state s = {big_font_loaded, small_font_loaded, glyph_stride};
    s.insert(s.end(), glyph_buffer, glyph_buffer + stash_words);
    return s;
}

// An inversion after the borrow: the pixels of a bar, inverted.
owner_state inversion_state()
{
    pc::setfillstyle(pc::SOLID_FILL, pc::BLUE);
    pc::bar(10, 10, 60, 20);
    invert_bar(10, 10, 60, 20);
    owner_state s;
    for (int x = 5; x <= 65; ++x) s.push_back(static_cast<long>(pc::getpixel(x, 15)));
    return s;
}

struct borrow_case {
    const char* name;
    std::function<owner_state()> owner;
    std::function<void()> borrow_and_scribble;
};

TEST(ScratchBorrow, TheOwnerFindsItsStateAsItWas)
{
    harness::local_screen();
    setup_font_stash();
    ASSERT_EQ(no_stash, 0);
    load_big_font();
    load_small_font();
    const borrow_case cases[] = {
        {"glyph buffer", font_state,
         [] {
             glyph_borrow b;
             std::memset(glyph_buffer, 0x5a, sizeof glyph_buffer);
             big_font_loaded = small_font_loaded = 0;
             glyph_stride = 3;
         }},
        {"invert buffer", inversion_state,
         [] {
             invert_borrow b;
             std::memset(b.data(), 0xff, b.size());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner_state before = c.owner();
        c.borrow_and_scribble();
        EXPECT_EQ(c.owner(), before);
    }
}

// Without the stash there is nothing to copy the font back from: both fonts
// are read again at the next draw rather than drawn from the picture's bytes.
TEST(ScratchBorrow, WithoutAStashTheFontsAreReadAgain)
{
    harness::local_screen();
    load_big_font();
    load_small_font();
    int kept = no_stash;
    no_stash = 1;
    {
        glyph_borrow b;
        std::memset(glyph_buffer, 0x5a, sizeof glyph_buffer);
    }
    no_stash = kept;
    EXPECT_EQ(big_font_loaded, 0);
    EXPECT_EQ(small_font_loaded, 0);
}

} // namespace
