// The region of a flood fill, one bit per pixel.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

namespace pc::flood {

constexpr int row_words = screen_width / 64;
static_assert(screen_width % 64 == 0, "a screen row is whole 64-pixel words");

// The pixels 4-connected to (x, y) through pixels that are not `border`, on
// a screen of colour indices. (x, y) is on the screen and not `border`.
// For each row from top to bottom that the region reaches, calls
// row(y, bits) with the row's bits (bit x % 64 of word x / 64).
template <typename F> void region(const std::uint8_t* screen, int x, int y, std::uint8_t border, F&& row);

// What region() does, with the rows handed over one by one by the caller's
// loop: find() leaves the bits in place, rows are read with bits(y) for y in
// top()..bottom() where reached(y), and done() clears them for the next fill.
void find(const std::uint8_t* screen, int x, int y, std::uint8_t border);
int top();
int bottom();
bool reached(int y);
const std::uint64_t* bits(int y);
void done();

template <typename F> void region(const std::uint8_t* screen, int x, int y, std::uint8_t border, F&& row)
{
    find(screen, x, y, border);
    for (int r = top(); r <= bottom(); ++r)
        if (reached(r)) row(r, bits(r));
    done();
}

} // namespace pc::flood
