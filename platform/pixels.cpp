#include "platform/pixels.h"

#include <immintrin.h>

#include <cstring>

namespace pc::pixels {

namespace {

// spread[k][b]: the 8 pixels of plane byte b (most significant bit leftmost)
// as 8 bytes, each holding bit k when its pixel's bit is set.
struct spread_table {
    std::uint64_t v[4][256];
    spread_table()
    {
        for (int k = 0; k < 4; ++k)
            for (int b = 0; b < 256; ++b) {
                std::uint64_t x = 0;
                for (int i = 0; i < 8; ++i)
                    if (b & (0x80 >> i)) x |= static_cast<std::uint64_t>(1u << k) << (8 * i);
                v[k][b] = x;
            }
    }
};
const spread_table spread;

const bool have_avx2 = __builtin_cpu_supports("avx2");

inline std::uint8_t apply(std::uint8_t d, std::uint8_t s, int op)
{
    switch (op) {
    case 0: return s;
    case 1: return static_cast<std::uint8_t>(d ^ s);
    case 2: return static_cast<std::uint8_t>(d | s);
    case 3: return static_cast<std::uint8_t>(d & s);
    case 4: return static_cast<std::uint8_t>(~s & 15);
    default: return d;
    }
}

inline std::uint64_t apply8(std::uint64_t d, std::uint64_t s, int op)
{
    switch (op) {
    case 0: return s;
    case 1: return d ^ s;
    case 2: return d | s;
    case 3: return d & s;
    case 4: return s ^ 0x0F0F0F0F0F0F0F0FULL;
    default: return d;
    }
}

inline std::uint8_t pixel_at(const std::uint8_t* row, std::size_t pb, int c)
{
    std::size_t byte = static_cast<std::size_t>(c) >> 3;
    int bit = 7 - (c & 7);
    return static_cast<std::uint8_t>(((row[byte] >> bit) & 1) | (((row[pb + byte] >> bit) & 1) << 1) |
                                     (((row[2 * pb + byte] >> bit) & 1) << 2) | (((row[3 * pb + byte] >> bit) & 1) << 3));
}

__attribute__((target("avx2"))) int expand32_avx2(const std::uint8_t* row, std::size_t pb, int col, int count,
                                                   std::uint8_t* dst, int op)
{
    const __m256i idx = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3,
                                         3, 3, 3, 3, 3, 3);
    const __m256i bits = _mm256_set1_epi64x(static_cast<long long>(0x0102040810204080ULL));
    const __m256i plane_bit[4] = {_mm256_set1_epi8(1), _mm256_set1_epi8(2), _mm256_set1_epi8(4), _mm256_set1_epi8(8)};
    const __m256i low = _mm256_set1_epi8(15);
    int done = 0;
    while (done + 32 <= count && static_cast<std::size_t>((col + done) / 8 + 4) <= pb) {
        std::size_t byte = static_cast<std::size_t>(col + done) / 8;
        __m256i s = _mm256_setzero_si256();
        for (int k = 0; k < 4; ++k) {
            std::uint32_t w;
            std::memcpy(&w, row + k * pb + byte, 4);
            __m256i v = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(w)), idx);
            v = _mm256_cmpeq_epi8(_mm256_and_si256(v, bits), bits);
            s = _mm256_or_si256(s, _mm256_and_si256(v, plane_bit[k]));
        }
        auto* out = reinterpret_cast<__m256i*>(dst + done);
        __m256i d;
        switch (op) {
        case 0: _mm256_storeu_si256(out, s); break;
        case 1: d = _mm256_loadu_si256(out); _mm256_storeu_si256(out, _mm256_xor_si256(d, s)); break;
        case 2: d = _mm256_loadu_si256(out); _mm256_storeu_si256(out, _mm256_or_si256(d, s)); break;
        case 3: d = _mm256_loadu_si256(out); _mm256_storeu_si256(out, _mm256_and_si256(d, s)); break;
        case 4: _mm256_storeu_si256(out, _mm256_xor_si256(s, low)); break;
        default: break;
        }
        done += 32;
    }
    return done;
}

__attribute__((target("avx2"))) int pack32_avx2(const std::uint8_t* src, int count, std::uint8_t* row, std::size_t pb)
{
    // Reverses each group of 8 pixels, so that movemask's bit order gives the
    // most significant bit to the leftmost pixel.
    const __m256i rev = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                         15, 14, 13, 12, 11, 10, 9, 8);
    int done = 0;
    while (done + 32 <= count) {
        __m256i v = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + done)), rev);
        std::size_t byte = static_cast<std::size_t>(done) / 8;
        std::uint32_t m0 = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(v, 7)));
        std::uint32_t m1 = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(v, 6)));
        std::uint32_t m2 = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(v, 5)));
        std::uint32_t m3 = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(v, 4)));
        std::memcpy(row + byte, &m0, 4);
        std::memcpy(row + pb + byte, &m1, 4);
        std::memcpy(row + 2 * pb + byte, &m2, 4);
        std::memcpy(row + 3 * pb + byte, &m3, 4);
        done += 32;
    }
    return done;
}

// The first x in [x, end) (in steps of 32) whose pixel is closed, or open
// when `want_open`; x where the whole-vector search stopped otherwise.
__attribute__((target("avx2"))) int find_avx2(const std::uint8_t* p, const std::uint8_t* seen, std::uint8_t gen,
                                               std::uint8_t border, int x, int end, bool want_open)
{
    const __m256i b = _mm256_set1_epi8(static_cast<char>(border));
    const __m256i g = _mm256_set1_epi8(static_cast<char>(gen));
    const unsigned flip = want_open ? ~0u : 0u;
    while (x + 32 <= end) {
        __m256i c = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x)), b),
                                    _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(seen + x)), g));
        unsigned m = static_cast<unsigned>(_mm256_movemask_epi8(c)) ^ flip;
        if (m) return x + __builtin_ctz(m);
        x += 32;
    }
    return x;
}

} // namespace

void expand_row(const std::uint8_t* row, std::size_t pb, int col, int count, std::uint8_t* dst, int op)
{
    int i = 0;
    // Pixels before the first whole plane byte.
    while (i < count && ((col + i) & 7)) {
        dst[i] = apply(dst[i], pixel_at(row, pb, col + i), op);
        ++i;
    }
    if (have_avx2) i += expand32_avx2(row, pb, col + i, count - i, dst + i, op);
    while (i + 8 <= count) {
        std::size_t byte = static_cast<std::size_t>(col + i) >> 3;
        std::uint64_t s = spread.v[0][row[byte]] | spread.v[1][row[pb + byte]] | spread.v[2][row[2 * pb + byte]] |
                          spread.v[3][row[3 * pb + byte]];
        std::uint64_t d;
        std::memcpy(&d, dst + i, 8);
        d = apply8(d, s, op);
        std::memcpy(dst + i, &d, 8);
        i += 8;
    }
    for (; i < count; ++i) dst[i] = apply(dst[i], pixel_at(row, pb, col + i), op);
}

void pack_row(const std::uint8_t* src, int count, std::uint8_t* row, std::size_t pb)
{
    std::memset(row, 0, pb * 4);
    int i = have_avx2 ? pack32_avx2(src, count, row, pb) : 0;
    for (; i < count; ++i) {
        std::uint8_t c = src[i];
        if (!c) continue;
        std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (i & 7));
        std::size_t byte = static_cast<std::size_t>(i) >> 3;
        for (int k = 0; k < 4; ++k)
            if (c & (1 << k)) row[k * pb + byte] |= mask;
    }
}

int find_closed(const std::uint8_t* p, const std::uint8_t* seen, std::uint8_t gen, std::uint8_t border, int x, int end)
{
    if (have_avx2) x = find_avx2(p, seen, gen, border, x, end, false);
    while (x < end && p[x] != border && seen[x] != gen) ++x;
    return x;
}

int find_open(const std::uint8_t* p, const std::uint8_t* seen, std::uint8_t gen, std::uint8_t border, int x, int end)
{
    if (have_avx2) x = find_avx2(p, seen, gen, border, x, end, true);
    while (x < end && (p[x] == border || seen[x] == gen)) ++x;
    return x;
}

int find_closed_left(const std::uint8_t* p, const std::uint8_t* seen, std::uint8_t gen, std::uint8_t border, int x)
{
    while (x >= 0 && p[x] != border && seen[x] != gen) --x;
    return x;
}

} // namespace pc::pixels
