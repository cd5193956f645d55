#include "platform/pixels.h"

#include <algorithm>
#include <cstring>

#if TELLORA_PIXELS_AVX2
#include <immintrin.h>
#define TELLORA_AVX2 __attribute__((target("avx2")))
#endif

namespace pc::pixels {

namespace {

#if TELLORA_PIXELS_AVX2
const bool have_vector = __builtin_cpu_supports("avx2");
#else
constexpr bool have_vector = false;
#endif
bool vector_on = have_vector;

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

inline std::uint64_t load64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void store64(std::uint8_t* p, std::uint64_t v) { std::memcpy(p, &v, 8); }

template <int op> inline std::uint8_t put1(std::uint8_t d, std::uint8_t s)
{
    if constexpr (op == 0) return s;
    if constexpr (op == 1) return static_cast<std::uint8_t>(d ^ s);
    if constexpr (op == 2) return static_cast<std::uint8_t>(d | s);
    if constexpr (op == 3) return static_cast<std::uint8_t>(d & s);
    return static_cast<std::uint8_t>(~s & 15);
}

template <int op> inline std::uint64_t put8(std::uint64_t d, std::uint64_t s)
{
    if constexpr (op == 0) return s;
    if constexpr (op == 1) return d ^ s;
    if constexpr (op == 2) return d | s;
    if constexpr (op == 3) return d & s;
    return s ^ 0x0F0F0F0F0F0F0F0FULL;
}

inline std::uint8_t pixel_at(const std::uint8_t* row, std::size_t pb, int c)
{
    std::size_t byte = static_cast<std::size_t>(c) >> 3;
    int bit = 7 - (c & 7);
    return static_cast<std::uint8_t>(((row[byte] >> bit) & 1) | (((row[pb + byte] >> bit) & 1) << 1) |
                                     (((row[2 * pb + byte] >> bit) & 1) << 2) |
                                     (((row[3 * pb + byte] >> bit) & 1) << 3));
}

// Plane k's byte of 8 pixels (the first pixel in the lowest byte of v, most
// significant bit leftmost in the result).
inline std::uint8_t gather_plane(std::uint64_t v, int k)
{
    return static_cast<std::uint8_t>((((__builtin_bswap64(v) >> k) & 0x0101010101010101ULL) * 0x0102040810204080ULL) >>
                                     56);
}

#if TELLORA_PIXELS_AVX2

template <int op> TELLORA_AVX2 inline void put32(std::uint8_t* p, __m256i s)
{
    auto* o = reinterpret_cast<__m256i*>(p);
    if constexpr (op == 0) _mm256_storeu_si256(o, s);
    if constexpr (op == 1) _mm256_storeu_si256(o, _mm256_xor_si256(_mm256_loadu_si256(o), s));
    if constexpr (op == 2) _mm256_storeu_si256(o, _mm256_or_si256(_mm256_loadu_si256(o), s));
    if constexpr (op == 3) _mm256_storeu_si256(o, _mm256_and_si256(_mm256_loadu_si256(o), s));
    if constexpr (op == 4) _mm256_storeu_si256(o, _mm256_xor_si256(s, _mm256_set1_epi8(15)));
}

// All ones in each byte whose pixel has its bit set in the broadcast plane
// bytes v; idx picks the plane byte of each pixel, bits its bit.
TELLORA_AVX2 inline __m256i plane_set(__m256i v, __m256i idx, __m256i bits)
{
    return _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(v, idx), bits), bits);
}

// The colour indices of 32 pixels from the four planes' broadcast bytes.
TELLORA_AVX2 inline __m256i colours32(__m256i v0, __m256i v1, __m256i v2, __m256i v3, __m256i idx, __m256i bits)
{
    // Plane 0 adds 1 by subtracting its all-ones; the others select their bit.
    __m256i low =
        _mm256_sub_epi8(_mm256_and_si256(plane_set(v1, idx, bits), _mm256_set1_epi8(2)), plane_set(v0, idx, bits));
    __m256i high = _mm256_or_si256(_mm256_and_si256(plane_set(v2, idx, bits), _mm256_set1_epi8(4)),
                                   _mm256_and_si256(plane_set(v3, idx, bits), _mm256_set1_epi8(8)));
    return _mm256_or_si256(low, high);
}

template <int op>
TELLORA_AVX2 inline int expand_avx2_row(const std::uint8_t* p0, std::size_t pb, int count, std::uint8_t* dst,
                                        __m256i idx_lo, __m256i idx_hi, __m256i bits)
{
    const std::uint8_t* p1 = p0 + pb;
    const std::uint8_t* p2 = p1 + pb;
    const std::uint8_t* p3 = p2 + pb;
    int done = 0;
    for (; done + 64 <= count; done += 64) {
        std::size_t b = static_cast<std::size_t>(done) >> 3;
        __m256i v0 = _mm256_set1_epi64x(static_cast<long long>(load64(p0 + b)));
        __m256i v1 = _mm256_set1_epi64x(static_cast<long long>(load64(p1 + b)));
        __m256i v2 = _mm256_set1_epi64x(static_cast<long long>(load64(p2 + b)));
        __m256i v3 = _mm256_set1_epi64x(static_cast<long long>(load64(p3 + b)));
        put32<op>(dst + done, colours32(v0, v1, v2, v3, idx_lo, bits));
        put32<op>(dst + done + 32, colours32(v0, v1, v2, v3, idx_hi, bits));
    }
    if (done + 32 <= count) {
        std::size_t b = static_cast<std::size_t>(done) >> 3;
        std::uint32_t w[4];
        std::memcpy(&w[0], p0 + b, 4);
        std::memcpy(&w[1], p1 + b, 4);
        std::memcpy(&w[2], p2 + b, 4);
        std::memcpy(&w[3], p3 + b, 4);
        put32<op>(dst + done,
                  colours32(_mm256_set1_epi32(static_cast<int>(w[0])), _mm256_set1_epi32(static_cast<int>(w[1])),
                            _mm256_set1_epi32(static_cast<int>(w[2])), _mm256_set1_epi32(static_cast<int>(w[3])),
                            idx_lo, bits));
        done += 32;
    }
    return done;
}

// Expands whole plane bytes from each row + byte, 64 pixels a step in two
// independent halves, then 32, the constants loaded once for all rows;
// returns the pixels done in each row.
template <int op>
TELLORA_AVX2 int expand_avx2(const std::uint8_t* row, std::size_t pb, int rows, std::size_t byte, int count,
                             std::uint8_t* dst, std::size_t stride)
{
    const __m256i idx_lo = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3,
                                            3, 3, 3, 3, 3, 3, 3);
    const __m256i idx_hi = _mm256_add_epi8(idx_lo, _mm256_set1_epi8(4));
    const __m256i bits = _mm256_set1_epi64x(static_cast<long long>(0x0102040810204080ULL));
    int done = 0;
    for (int r = 0; r < rows; ++r, row += 4 * pb, dst += stride)
        done = expand_avx2_row<op>(row + byte, pb, count, dst, idx_lo, idx_hi, bits);
    return done;
}

// The plane bits of 32 pixels whose groups of 8 are reversed, from plane k.
#define TELLORA_PLANE32(v, k) static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(v, 7 - (k))))

TELLORA_AVX2 inline int pack_avx2_row(const std::uint8_t* src, int count, std::uint8_t* row, std::size_t pb,
                                      __m256i rev)
{
    int done = 0;
    for (; done + 64 <= count; done += 64) {
        __m256i a = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + done)), rev);
        __m256i b = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + done + 32)), rev);
        std::uint8_t* out = row + (static_cast<std::size_t>(done) >> 3);
        store64(out, TELLORA_PLANE32(a, 0) | static_cast<std::uint64_t>(TELLORA_PLANE32(b, 0)) << 32);
        store64(out + pb, TELLORA_PLANE32(a, 1) | static_cast<std::uint64_t>(TELLORA_PLANE32(b, 1)) << 32);
        store64(out + 2 * pb, TELLORA_PLANE32(a, 2) | static_cast<std::uint64_t>(TELLORA_PLANE32(b, 2)) << 32);
        store64(out + 3 * pb, TELLORA_PLANE32(a, 3) | static_cast<std::uint64_t>(TELLORA_PLANE32(b, 3)) << 32);
    }
    if (done + 32 <= count) {
        __m256i a = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + done)), rev);
        std::uint8_t* out = row + (static_cast<std::size_t>(done) >> 3);
        std::uint32_t m[4] = {TELLORA_PLANE32(a, 0), TELLORA_PLANE32(a, 1), TELLORA_PLANE32(a, 2),
                              TELLORA_PLANE32(a, 3)};
        for (int k = 0; k < 4; ++k) std::memcpy(out + k * pb, &m[k], 4);
        done += 32;
    }
    return done;
}

// Packs whole plane bytes of each row, 64 pixels a step, then 32; returns
// the pixels done in each row.
TELLORA_AVX2 int pack_avx2(const std::uint8_t* src, std::size_t stride, int n, int count, std::uint8_t* rows,
                           std::size_t pb)
{
    // Reverses each group of 8 pixels, so that movemask's bit order gives the
    // most significant bit to the leftmost pixel.
    const __m256i rev = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                         15, 14, 13, 12, 11, 10, 9, 8);
    int done = 0;
    for (int r = 0; r < n; ++r, src += stride, rows += 4 * pb) done = pack_avx2_row(src, count, rows, pb, rev);
    return done;
}

#undef TELLORA_PLANE32

TELLORA_AVX2 void other_bits_avx2(const std::uint8_t* p, int words, std::uint8_t value, std::uint64_t* bits)
{
    const __m256i v = _mm256_set1_epi8(static_cast<char>(value));
    for (int w = 0; w < words; ++w, p += 64) {
        auto lo = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), v)));
        auto hi = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)), v)));
        bits[w] = ~(lo | static_cast<std::uint64_t>(hi) << 32);
    }
}

// All ones in each of 32 bytes whose bit of m is set (bit i for byte i).
TELLORA_AVX2 inline __m256i byte_mask(std::uint32_t m)
{
    const __m256i idx = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3,
                                         3, 3, 3, 3, 3, 3);
    const __m256i bits = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
    __m256i v = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(m)), idx);
    return _mm256_cmpeq_epi8(_mm256_and_si256(v, bits), bits);
}

TELLORA_AVX2 void copy_bits_avx2(std::uint8_t* dst, const std::uint8_t* src, const std::uint64_t* bits, int words)
{
    for (int w = 0; w < words; ++w, dst += 64, src += 64) {
        std::uint64_t m = bits[w];
        if (!m) continue;
        auto* d = reinterpret_cast<__m256i*>(dst);
        const auto* s = reinterpret_cast<const __m256i*>(src);
        if (m == ~0ULL) {
            _mm256_storeu_si256(d, _mm256_loadu_si256(s));
            _mm256_storeu_si256(d + 1, _mm256_loadu_si256(s + 1));
            continue;
        }
        _mm256_storeu_si256(d, _mm256_blendv_epi8(_mm256_loadu_si256(d), _mm256_loadu_si256(s),
                                                  byte_mask(static_cast<std::uint32_t>(m))));
        _mm256_storeu_si256(d + 1, _mm256_blendv_epi8(_mm256_loadu_si256(d + 1), _mm256_loadu_si256(s + 1),
                                                      byte_mask(static_cast<std::uint32_t>(m >> 32))));
    }
}

#endif

template <int op>
void expand(const std::uint8_t* row, std::size_t pb, int rows, int col, int count, std::uint8_t* dst,
            std::size_t stride)
{
    // Pixels before the first whole plane byte, then the vector steps, then
    // the rest: the same columns in every row.
    const int lead = std::min(count, (8 - (col & 7)) & 7);
    int vec = 0;
#if TELLORA_PIXELS_AVX2
    if (vector_on)
        vec =
            expand_avx2<op>(row, pb, rows, static_cast<std::size_t>(col + lead) >> 3, count - lead, dst + lead, stride);
#endif
    for (int r = 0; r < rows; ++r, row += 4 * pb, dst += stride) {
        int i = 0;
        for (; i < lead; ++i) dst[i] = put1<op>(dst[i], pixel_at(row, pb, col + i));
        for (i += vec; i + 8 <= count; i += 8) {
            std::size_t byte = static_cast<std::size_t>(col + i) >> 3;
            std::uint64_t s = spread.v[0][row[byte]] | spread.v[1][row[pb + byte]] | spread.v[2][row[2 * pb + byte]] |
                              spread.v[3][row[3 * pb + byte]];
            store64(dst + i, put8<op>(load64(dst + i), s));
        }
        for (; i < count; ++i) dst[i] = put1<op>(dst[i], pixel_at(row, pb, col + i));
    }
}

} // namespace

void expand_rows(const std::uint8_t* rows, std::size_t pb, int n, int col, int count, std::uint8_t* dst,
                 std::size_t stride, int op)
{
    switch (op) {
    case 0: expand<0>(rows, pb, n, col, count, dst, stride); break;
    case 1: expand<1>(rows, pb, n, col, count, dst, stride); break;
    case 2: expand<2>(rows, pb, n, col, count, dst, stride); break;
    case 3: expand<3>(rows, pb, n, col, count, dst, stride); break;
    case 4: expand<4>(rows, pb, n, col, count, dst, stride); break;
    default: break;
    }
}

void pack_rows(const std::uint8_t* src, std::size_t stride, int n, int count, std::uint8_t* rows, std::size_t pb)
{
    int vec = 0;
#if TELLORA_PIXELS_AVX2
    if (vector_on) vec = pack_avx2(src, stride, n, count, rows, pb);
#endif
    for (int r = 0; r < n; ++r, src += stride, rows += 4 * pb) {
        int i = vec;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t v = load64(src + i);
            std::size_t byte = static_cast<std::size_t>(i) >> 3;
            for (int k = 0; k < 4; ++k) rows[k * pb + byte] = gather_plane(v, k);
        }
        // The last, partial byte and any spare bytes after it.
        for (std::size_t byte = static_cast<std::size_t>(i) >> 3; byte < pb; ++byte) {
            std::uint8_t plane[4] = {0, 0, 0, 0};
            for (int x = static_cast<int>(byte * 8); x < count && x < static_cast<int>(byte * 8 + 8); ++x)
                for (int k = 0; k < 4; ++k)
                    if (src[x] & (1 << k)) plane[k] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            for (int k = 0; k < 4; ++k) rows[k * pb + byte] = plane[k];
        }
    }
}

void other_bits(const std::uint8_t* p, int words, std::uint8_t value, std::uint64_t* bits)
{
#if TELLORA_PIXELS_AVX2
    if (vector_on) return other_bits_avx2(p, words, value, bits);
#endif
    for (int w = 0; w < words; ++w, p += 64) {
        std::uint64_t m = 0;
        for (int i = 0; i < 64; ++i) m |= static_cast<std::uint64_t>(p[i] != value) << i;
        bits[w] = m;
    }
}

void copy_bits(std::uint8_t* dst, const std::uint8_t* src, const std::uint64_t* bits, int words)
{
#if TELLORA_PIXELS_AVX2
    if (vector_on) return copy_bits_avx2(dst, src, bits, words);
#endif
    for (int w = 0; w < words; ++w, dst += 64, src += 64) {
        std::uint64_t m = bits[w];
        if (m == ~0ULL) {
            std::memcpy(dst, src, 64);
            continue;
        }
        for (; m; m &= m - 1) {
            int i = __builtin_ctzll(m);
            dst[i] = src[i];
        }
    }
}

bool use_vector_code(bool on)
{
    bool was = vector_on;
    vector_on = on && have_vector;
    return was;
}

} // namespace pc::pixels
