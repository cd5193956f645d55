// A span-stack flood fill over bit rows. Each row the fill reaches is turned
// once into a row of open bits (pixels that are not the border colour); the
// fill keeps a row of seen bits beside it. A span is a run of open pixels
// the fill has taken; from it the fill looks at the row on the far side from
// the span it came from, and on the near side only where the span reaches
// past that one (there the rest of the near row is the parent itself). Runs
// are found and widened with bit scans, 64 pixels a step.
#include "platform/flood.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pixels.h"

#define TELLORA_INLINE inline __attribute__((always_inline))

namespace pc::flood {

namespace {

constexpr int words = row_words;

std::uint64_t open_bits[screen_height][words];
std::uint64_t seen[screen_height][words];
bool ready[screen_height];
int first_row = screen_height, last_row = -1;

const std::uint8_t* page = nullptr;
std::uint8_t border_colour = 0;

struct span {
    int y, l, r; // the run, inclusive
    int dy;      // the side it came from: its parent is row y - dy (0: the seed)
    int pl, pr;  // the parent's run
};

// The stack holds each span in one word, so that a span pushed and popped
// soon after goes through the store buffer in one piece.
TELLORA_INLINE std::uint64_t packed(const span& s)
{
    return static_cast<std::uint64_t>(s.y) | static_cast<std::uint64_t>(s.l) << 9 |
           static_cast<std::uint64_t>(s.r) << 19 | static_cast<std::uint64_t>(s.dy + 1) << 29 |
           static_cast<std::uint64_t>(s.pl) << 31 | static_cast<std::uint64_t>(s.pr) << 41;
}

TELLORA_INLINE span unpacked(std::uint64_t v)
{
    return {static_cast<int>(v & 511),          static_cast<int>((v >> 9) & 1023),
            static_cast<int>((v >> 19) & 1023), static_cast<int>((v >> 29) & 3) - 1,
            static_cast<int>((v >> 31) & 1023), static_cast<int>((v >> 41) & 1023)};
}
static_assert(screen_height <= 512 && screen_width <= 1024, "a span's fields fit their bits");

// At most one pending span for every other pixel.
constexpr std::size_t most_spans = static_cast<std::size_t>(screen_width / 2) * screen_height + 1;
std::vector<std::uint64_t> stack;

TELLORA_INLINE void make_ready(int y)
{
    if (ready[y]) return;
    pixels::other_bits(page + static_cast<std::size_t>(y) * screen_width, words, border_colour, open_bits[y]);
    ready[y] = true;
    first_row = std::min(first_row, y);
    last_row = std::max(last_row, y);
}

TELLORA_INLINE std::uint64_t free_bits(int y, int w) { return open_bits[y][w] & ~seen[y][w]; }

// Bits lo..63 and 0..hi of a word.
TELLORA_INLINE std::uint64_t from_bit(int lo) { return ~0ULL << lo; }
TELLORA_INLINE std::uint64_t to_bit(int hi) { return ~0ULL >> (63 - hi); }

// The ends of the free run through free pixel x.
TELLORA_INLINE int run_left(int y, int x)
{
    int w = x >> 6;
    std::uint64_t closed = ~free_bits(y, w) & to_bit(x & 63);
    while (!closed) {
        if (--w < 0) return 0;
        closed = ~free_bits(y, w);
    }
    return w * 64 + 64 - __builtin_clzll(closed);
}

TELLORA_INLINE int run_right(int y, int x)
{
    int w = x >> 6;
    std::uint64_t closed = ~free_bits(y, w) & from_bit(x & 63);
    while (!closed) {
        if (++w == words) return screen_width - 1;
        closed = ~free_bits(y, w);
    }
    return w * 64 + __builtin_ctzll(closed) - 1;
}

TELLORA_INLINE void mark(int y, int l, int r)
{
    int wl = l >> 6, wr = r >> 6;
    if (wl == wr) {
        seen[y][wl] |= from_bit(l & 63) & to_bit(r & 63);
        return;
    }
    seen[y][wl] |= from_bit(l & 63);
    for (int w = wl + 1; w < wr; ++w) seen[y][w] = ~0ULL;
    seen[y][wr] |= to_bit(r & 63);
}

// Every free run of row ny that meets a..b, each marked and handed to take.
template <typename F> TELLORA_INLINE void scan(int ny, int a, int b, F&& take)
{
    make_ready(ny);
    int w = a >> 6;
    const int wb = b >> 6;
    std::uint64_t c = free_bits(ny, w) & from_bit(a & 63);
    for (;;) {
        if (w == wb) c &= to_bit(b & 63);
        if (c) {
            int x = w * 64 + __builtin_ctzll(c);
            int l = run_left(ny, x), r = run_right(ny, x);
            mark(ny, l, r);
            take(l, r);
            if (r >= b) return;
            ++r; // closed: the run ended before it
            w = r >> 6;
            c = free_bits(ny, w) & from_bit(r & 63);
            continue;
        }
        if (++w > wb) return;
        c = free_bits(ny, w);
    }
}

} // namespace

void find(const std::uint8_t* screen, int x, int y, std::uint8_t border)
{
    page = screen;
    border_colour = border;
    if (stack.empty()) stack.resize(most_spans);
    std::uint64_t* const base = stack.data();
    std::size_t depth = 0;
    make_ready(y);
    span s{y, run_left(y, x), run_right(y, x), 0, 0, 0};
    mark(y, s.l, s.r);
    for (;;) {
        // The first child found is taken next, without the stack.
        span next{};
        bool have_next = false;
        auto take_from = [&](int ny) {
            return [&, ny](int l, int r) {
                span c{ny, l, r, ny - s.y, s.l, s.r};
                if (have_next)
                    base[depth++] = packed(c);
                else
                    next = c, have_next = true;
            };
        };
        if (s.dy == 0) {
            if (s.y > 0) scan(s.y - 1, s.l, s.r, take_from(s.y - 1));
            if (s.y < max_y) scan(s.y + 1, s.l, s.r, take_from(s.y + 1));
        } else {
            // The near row is the parent's from pl to pr: only the leaks past it.
            int near = s.y - s.dy;
            if (s.l < s.pl) scan(near, s.l, s.pl - 1, take_from(near));
            if (s.r > s.pr) scan(near, s.pr + 1, s.r, take_from(near));
            // Along a corridor: while the far row holds the same run, closed
            // at both ends, that run is the span's only child and has no leaks.
            int w = s.l >> 6;
            if (w == s.r >> 6 && (s.l & 63) && (s.r & 63) != 63) {
                const std::uint64_t run = from_bit(s.l & 63) & to_bit(s.r & 63);
                const std::uint64_t ends = run | (run << 1) | (run >> 1);
                for (int far = s.y + s.dy; far >= 0 && far <= max_y; far += s.dy) {
                    make_ready(far);
                    if ((free_bits(far, w) & ends) != run) break;
                    seen[far][w] |= run;
                    s.y = far;
                    s.pl = s.l;
                    s.pr = s.r;
                }
            }
            int far = s.y + s.dy;
            if (far >= 0 && far <= max_y) scan(far, s.l, s.r, take_from(far));
        }
        if (have_next)
            s = next;
        else if (depth)
            s = unpacked(base[--depth]);
        else
            break;
    }
}

int top() { return first_row; }
int bottom() { return last_row; }
bool reached(int y) { return ready[y]; }
const std::uint64_t* bits(int y) { return seen[y]; }

void done()
{
    for (int y = first_row; y <= last_row; ++y)
        if (ready[y]) {
            std::memset(seen[y], 0, sizeof seen[y]);
            ready[y] = false;
        }
    first_row = screen_height;
    last_row = -1;
}

} // namespace pc::flood
