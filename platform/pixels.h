// The inner loops of the graphics library: planar image rows to and from
// pixels, and the bit rows of the flood fill. Vector code where the build
// and the processor have it, the same results in plain code elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::pixels {

// Puts `count` pixels of each of n planar image rows (one after another,
// four planes of pb bytes each), starting at column col, onto dst and the
// rows `stride` bytes apart below it, with a putimage operation (0..4).
void expand_rows(const std::uint8_t* rows, std::size_t pb, int n, int col, int count, std::uint8_t* dst,
                 std::size_t stride, int op);
// Packs `count` pixels of each of n rows of src (`stride` bytes apart) into
// planar rows of four planes of pb bytes, one after another; the bits after
// the last pixel are 0.
void pack_rows(const std::uint8_t* src, std::size_t stride, int n, int count, std::uint8_t* rows, std::size_t pb);

// One bit per pixel, bit x % 64 of word x / 64, for the `words` * 64 pixels
// of p: set where the pixel is not `value`.
void other_bits(const std::uint8_t* p, int words, std::uint8_t value, std::uint64_t* bits);
// Copies src[x] to dst[x] for every x whose bit is set.
void copy_bits(std::uint8_t* dst, const std::uint8_t* src, const std::uint64_t* bits, int words);

// Whether the vector code is used (where it exists); the tests switch it off
// to compare both. Returns the previous setting.
bool use_vector_code(bool on);

} // namespace pc::pixels
