// The inner loops of the graphics library: planar image rows to and from
// pixels, and the span searches of the flood fill. Vector code where the
// processor has it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::pixels {

// Puts `count` pixels of a planar image row (four planes of pb bytes),
// starting at column col, onto dst with a putimage operation.
void expand_row(const std::uint8_t* row, std::size_t pb, int col, int count, std::uint8_t* dst, int op);
// Packs `count` pixels into a planar row of four planes of pb bytes.
void pack_row(const std::uint8_t* src, int count, std::uint8_t* row, std::size_t pb);

// A pixel is closed for a fill when it has the border colour or the fill has
// been there (seen[x] == gen). The first closed / open x in [x, end), or end;
// the first closed x at or left of x, or -1.
int find_closed(const std::uint8_t* p, const std::uint8_t* seen, std::uint8_t gen, std::uint8_t border, int x, int end);
int find_open(const std::uint8_t* p, const std::uint8_t* seen, std::uint8_t gen, std::uint8_t border, int x, int end);
int find_closed_left(const std::uint8_t* p, const std::uint8_t* seen, std::uint8_t gen, std::uint8_t border, int x);

} // namespace pc::pixels
