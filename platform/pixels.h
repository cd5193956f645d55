// The inner loops of the graphics library: planar image rows to and from
// pixels, and the bit rows of the flood fill. Vector code where the build
// and the processor have it, the same results in plain code elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::pixels {

// Puts `count` pixels of a planar image row (four planes of pb bytes),
// starting at column col, onto dst with a putimage operation (0..4).
void expand_row(const std::uint8_t* row, std::size_t pb, int col, int count, std::uint8_t* dst, int op);
// Packs `count` pixels into a planar row of four planes of pb bytes; the
// bits after the last pixel are 0.
void pack_row(const std::uint8_t* src, int count, std::uint8_t* row, std::size_t pb);

// One bit per pixel, bit x % 64 of word x / 64, for the `words` * 64 pixels
// of p: set where the pixel is not `value`.
void other_bits(const std::uint8_t* p, int words, std::uint8_t value, std::uint64_t* bits);
// Copies src[x] to dst[x] for every x whose bit is set.
void copy_bits(std::uint8_t* dst, const std::uint8_t* src, const std::uint64_t* bits, int words);

// Whether the vector code is used (where it exists); the tests switch it off
// to compare both. Returns the previous setting.
bool use_vector_code(bool on);

} // namespace pc::pixels
