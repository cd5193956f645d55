// The graphics library over the machine's two pages of colour indices.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/flood.h"
#include "platform/image.h"
#include "platform/internal.h"
#include "platform/latin_fonts.h"
#include "platform/pixels.h"

namespace pc {

const unsigned char EGAVGA_driver[] = {'E', 'G', 'A', 'V', 'G', 'A', 0};

namespace {

constexpr std::uint8_t fill_patterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // empty: background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // light slashes
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}, // slashes
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}, // back-slashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}, // light back-slashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, // interleaving
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // close dots
};

constexpr std::uint16_t line_patterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// Stroked fonts scale by mul/div of their own size, which is size 4.
constexpr int stroke_mul[11] = {1, 3, 2, 3, 1, 4, 5, 2, 5, 3, 4};
constexpr int stroke_div[11] = {1, 5, 3, 4, 1, 3, 3, 1, 2, 1, 1};

// The aspect ratio of the 640 x 350 mode: a circle's y radius is 0.775 of x.
constexpr int aspect_x = 7750;
constexpr int aspect_y = 10000;

constexpr palettetype make_default_palette()
{
    palettetype p{16, {}};
    for (int i = 0; i < 16; ++i) p.colors[i] = static_cast<signed char>(pc::default_palette[i]);
    return p;
}
constexpr palettetype bgi_default_palette = make_default_palette();

struct graphics_state {
    bool open = false;
    int result = grOk;
    int active = 0;
    int colour = 15;
    int fill_style = SOLID_FILL;
    int fill_colour = 15;
    std::uint8_t user_pattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int line_style = SOLID_LINE;
    std::uint16_t line_pattern = 0xFFFF;
    int thickness = NORM_WIDTH;
    int font = DEFAULT_FONT;
    int direction = HORIZ_DIR;
    int text_size = 1;
    int cp_x = 0;
    int cp_y = 0;
};

graphics_state g;

std::uint8_t* page(int p) { return &the_machine().pages[p & 1][0][0]; }

inline bool on_screen(int x, int y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

inline void plot(int x, int y, int c)
{
    if (on_screen(x, y)) page(g.active)[y * screen_width + x] = static_cast<std::uint8_t>(c & 15);
}

void drawn() { note_draw(); }

const std::uint8_t* current_pattern()
{
    if (g.fill_style == USER_FILL) return g.user_pattern;
    return fill_patterns[g.fill_style];
}

// The fill colour a pattern gives at a screen pixel: the fill colour where
// the pattern's bit is 1, the background (colour 0) where it is 0.
inline std::uint8_t pattern_colour(const std::uint8_t* pat, int x, int y)
{
    return (pat[y & 7] >> (7 - (x & 7))) & 1 ? static_cast<std::uint8_t>(g.fill_colour & 15) : 0;
}

// A one-pixel line with the line pattern, its bits taken one per pixel.
// Pixel i of the line's max(|dx|, |dy|) + 1 steps along its major axis lies
// i steps along that axis and round(i * minor / major) (halves away from
// the start) along the other, as the error-term walk from (x1, y1) puts it;
// only the steps that land on the screen are visited.
void thin_line(int x1, int y1, int x2, int y2, int& bit)
{
    const std::int64_t dx = std::abs(static_cast<std::int64_t>(x2) - x1), sx = x1 < x2 ? 1 : -1;
    const std::int64_t dy = std::abs(static_cast<std::int64_t>(y2) - y1), sy = y1 < y2 ? 1 : -1;
    const bool x_major = dx >= dy;
    const std::int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
    const std::int64_t start = x_major ? x1 : y1, dir = x_major ? sx : sy;
    const std::int64_t limit = x_major ? max_x : max_y;
    // The steps whose major coordinate is on the screen.
    std::int64_t lo = dir > 0 ? -start : start - limit, hi = dir > 0 ? limit - start : start;
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, major);
    for (std::int64_t i = lo; i <= hi; ++i) {
        std::int64_t along = start + dir * i;
        std::int64_t across = major ? (2 * minor * i + major) / (2 * major) : 0;
        std::int64_t x = x_major ? along : x1 + sx * across, y = x_major ? y1 + sy * across : along;
        if ((g.line_pattern & (0x8000 >> ((bit + i) & 15))) && x >= 0 && x <= max_x && y >= 0 && y <= max_y)
            plot(static_cast<int>(x), static_cast<int>(y), g.colour);
    }
    bit = static_cast<int>((bit + major + 1) & 15);
}

void styled_line(int x1, int y1, int x2, int y2)
{
    int bit = 0;
    if (g.thickness != THICK_WIDTH) {
        thin_line(x1, y1, x2, y2, bit);
        return;
    }
    // Thick lines are three lines side by side, across the major direction.
    bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    for (int o = -1; o <= 1; ++o) {
        bit = 0;
        if (steep)
            thin_line(x1 + o, y1, x2 + o, y2, bit);
        else
            thin_line(x1, y1 + o, x2, y2 + o, bit);
    }
}

// Every pixel of an ellipse outline (midpoint algorithm), in no fixed order.
void ellipse_points(int rx, int ry, std::vector<std::pair<int, int>>& pts)
{
    pts.clear();
    if (rx <= 0 || ry <= 0) {
        pts.push_back({0, 0});
        for (int i = 1; i <= rx; ++i) pts.push_back({i, 0}), pts.push_back({-i, 0});
        for (int i = 1; i <= ry; ++i) pts.push_back({0, i}), pts.push_back({0, -i});
        return;
    }
    auto four = [&](int x, int y) {
        pts.push_back({x, y});
        pts.push_back({-x, y});
        pts.push_back({x, -y});
        pts.push_back({-x, -y});
    };
    double a2 = static_cast<double>(rx) * rx, b2 = static_cast<double>(ry) * ry;
    int x = 0, y = ry;
    double d1 = b2 - a2 * ry + 0.25 * a2;
    while (b2 * x < a2 * y) {
        four(x, y);
        if (d1 < 0) {
            d1 += b2 * (2 * x + 3);
        } else {
            d1 += b2 * (2 * x + 3) + a2 * (-2 * y + 2);
            --y;
        }
        ++x;
    }
    double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1) * (y - 1) - a2 * b2;
    while (y >= 0) {
        four(x, y);
        if (d2 > 0) {
            d2 += a2 * (-2 * y + 3);
        } else {
            d2 += b2 * (2 * x + 2) + a2 * (-2 * y + 3);
            ++x;
        }
        --y;
    }
}

int y_radius(int r) { return static_cast<int>(std::lround(static_cast<double>(r) * aspect_x / aspect_y)); }

void draw_char_8x8(int x, int y, unsigned char c)
{
    const std::uint8_t* glyph = latin_glyph_8x8(cp437_to_unicode(c));
    int n = std::max(1, g.text_size);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (glyph[row] & (0x80 >> col))
                for (int dy = 0; dy < n; ++dy)
                    for (int dx = 0; dx < n; ++dx) plot(x + col * n + dx, y + row * n + dy, g.colour);
}

double stroke_scale()
{
    int s = std::clamp(g.text_size, 1, 10);
    return static_cast<double>(stroke_mul[s]) / stroke_div[s];
}

// Draws one character of the stroked font with its cell's top-left at
// (x, y); returns its advance.
int draw_char_stroked(int x, int y, unsigned char c, bool draw)
{
    const stroke_glyph* sg = sans_glyph(c);
    if (!sg) return 0;
    double s = stroke_scale();
    int advance = static_cast<int>(std::lround((sg->right - sg->left) * s));
    if (!draw) return advance;
    bool pen = false;
    int px = 0, py = 0;
    for (int i = 0; i < sg->count; ++i) {
        const std::int8_t* p = sans_point(sg->first + i);
        if (p[0] == stroke_pen_up) {
            pen = false;
            continue;
        }
        int nx = x + static_cast<int>(std::lround((p[0] - sg->left) * s));
        int ny = y + static_cast<int>(std::lround((p[1] - sans_top) * s));
        if (pen) {
            int bit = 0;
            thin_line(px, py, nx, ny, bit);
        }
        px = nx;
        py = ny;
        pen = true;
    }
    return advance;
}

} // namespace

int registerbgidriver(const void* driver) { return driver == EGAVGA_driver ? 0 : grError; }

void initgraph(int* driver, int* mode, const char*)
{
    int d = driver ? *driver : DETECT;
    if (d == DETECT) {
        d = EGA;
        if (mode) *mode = EGAHI;
        if (driver) *driver = EGA;
    }
    if ((d != EGA && d != VGA) || (mode && *mode != EGAHI)) {
        g.result = grInvalidMode;
        if (driver) *driver = grInvalidMode;
        return;
    }
    machine& m = the_machine();
    g = graphics_state{};
    g.open = true;
    std::memset(m.pages, 0, sizeof m.pages);
    m.visual_page.store(0);
    m.video_mode.store(mode_graphics);
    console_reset_for_mode();
    drawn();
}

void closegraph()
{
    if (!g.open) return;
    g.open = false;
    machine& m = the_machine();
    m.video_mode.store(mode_text);
    console_reset_for_mode();
    drawn();
}

bool graph_open() { return g.open; }

int graphresult()
{
    int r = g.result;
    g.result = grOk;
    return r;
}

const char* grapherrormsg(int code)
{
    switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "(BGI) graphics not installed";
    case grNotDetected: return "Graphics hardware not detected";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    default: return "Graphics error";
    }
}

void cleardevice()
{
    std::memset(page(g.active), 0, static_cast<std::size_t>(screen_width) * screen_height);
    g.cp_x = g.cp_y = 0;
    drawn();
}

void setactivepage(int p) { g.active = p & 1; }
void setvisualpage(int p)
{
    the_machine().visual_page.store(static_cast<std::uint32_t>(p & 1));
    drawn();
}
int getactivepage() { return g.active; }
int getvisualpage() { return static_cast<int>(the_machine().visual_page.load()); }

void setcolor(int c) { g.colour = c & 15; }
int getcolor() { return g.colour; }

void setfillstyle(int pattern, int colour)
{
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        g.result = grError;
        return;
    }
    g.fill_style = pattern;
    g.fill_colour = colour & 15;
}

void setfillpattern(const char* pattern, int colour)
{
    if (pattern) std::memcpy(g.user_pattern, pattern, 8);
    g.fill_style = USER_FILL;
    g.fill_colour = colour & 15;
}

void setlinestyle(int style, unsigned pattern, int thickness)
{
    if (style < SOLID_LINE || style > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        g.result = grError;
        return;
    }
    g.line_style = style;
    g.line_pattern = style == USERBIT_LINE ? static_cast<std::uint16_t>(pattern) : line_patterns[style];
    g.thickness = thickness;
}

void settextstyle(int font, int direction, int size)
{
    g.font = font == SANS_SERIF_FONT ? SANS_SERIF_FONT : DEFAULT_FONT;
    g.direction = direction;
    g.text_size = std::clamp(size, 1, 10);
}

void getpalette(palettetype* p)
{
    machine& m = the_machine();
    p->size = 16;
    for (int i = 0; i < 16; ++i) p->colors[i] = static_cast<signed char>(m.palette[i].load());
}

void setpalette(int index, int value)
{
    if (index < 0 || index > 15) return;
    the_machine().palette[index].store(static_cast<std::uint8_t>(value & 63));
    drawn();
}

void setallpalette(const palettetype* p)
{
    for (int i = 0; i < 16 && i < p->size; ++i)
        if (p->colors[i] >= 0) the_machine().palette[i].store(static_cast<std::uint8_t>(p->colors[i] & 63));
    drawn();
}

const palettetype* getdefaultpalette() { return &bgi_default_palette; }

void moveto(int x, int y)
{
    g.cp_x = x;
    g.cp_y = y;
}

void lineto(int x, int y)
{
    styled_line(g.cp_x, g.cp_y, x, y);
    g.cp_x = x;
    g.cp_y = y;
    drawn();
}

int getx() { return g.cp_x; }
int gety() { return g.cp_y; }

void line(int x1, int y1, int x2, int y2)
{
    styled_line(x1, y1, x2, y2);
    drawn();
}

void rectangle(int l, int t, int r, int b)
{
    styled_line(l, t, r, t);
    styled_line(r, t, r, b);
    styled_line(r, b, l, b);
    styled_line(l, b, l, t);
    drawn();
}

// What a fill writes on each of the pattern's eight rows, by column.
struct pattern_rows {
    std::uint8_t row[8][screen_width];
    pattern_rows()
    {
        const std::uint8_t* pat = current_pattern();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) row[y][x] = pattern_colour(pat, x, y);
            for (int x = 8; x < screen_width; x += 8) std::memcpy(row[y] + x, row[y], 8);
        }
    }
    const std::uint8_t* operator()(int y) const { return row[y & 7]; }
};

void bar(int l, int t, int r, int b)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, max_x);
    b = std::min(b, max_y);
    std::uint8_t* p = page(g.active);
    const pattern_rows pattern_row;
    for (int y = t; y <= b; ++y)
        std::memcpy(p + y * screen_width + l, pattern_row(y) + l, static_cast<std::size_t>(r - l + 1));
    drawn();
}

void bar3d(int l, int t, int r, int b, int depth, int topflag)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    bar(l, t, r, b);
    rectangle(l, t, r, b);
    if (depth > 0) {
        // The side and the top recede up and to the right; on this screen's
        // tall pixels three rows for every four columns look like 45 degrees.
        int dy = depth * 3 / 4;
        styled_line(r, b, r + depth, b - dy);
        styled_line(r + depth, b - dy, r + depth, t - dy);
        if (topflag) {
            styled_line(r, t, r + depth, t - dy);
            styled_line(l, t, l + depth, t - dy);
            styled_line(l + depth, t - dy, r + depth, t - dy);
        }
    }
    drawn();
}

void circle(int x, int y, int radius)
{
    std::vector<std::pair<int, int>> pts;
    ellipse_points(radius, y_radius(radius), pts);
    for (auto [dx, dy] : pts) plot(x + dx, y + dy, g.colour);
    drawn();
}

void arc(int x, int y, int start, int end, int radius)
{
    // Angles run counter-clockwise from three o'clock, in the circle's own
    // (round) coordinates; an end past 360 continues round.
    int ry = y_radius(radius);
    std::vector<std::pair<int, int>> pts;
    ellipse_points(radius, ry, pts);
    double span = end - start;
    if (span < 0) span += 360.0 * std::ceil(-span / 360.0);
    double s0 = std::fmod(static_cast<double>(start), 360.0);
    if (s0 < 0) s0 += 360.0;
    for (auto [dx, dy] : pts) {
        double ang =
            std::atan2(-static_cast<double>(dy) * radius / std::max(ry, 1), static_cast<double>(dx)) * 180.0 / M_PI;
        double rel = std::fmod(ang - s0 + 720.0, 360.0);
        if (span >= 360.0 || rel <= span + 1e-9) plot(x + dx, y + dy, g.colour);
    }
    drawn();
}

void putpixel(int x, int y, int colour)
{
    plot(x, y, colour);
    drawn();
}

unsigned getpixel(int x, int y)
{
    if (!on_screen(x, y)) return 0;
    return page(g.active)[y * screen_width + x];
}

void floodfill(int x, int y, int border)
{
    if (!on_screen(x, y)) return;
    std::uint8_t* p = page(g.active);
    const auto b = static_cast<std::uint8_t>(border & 15);
    if (p[y * screen_width + x] == b) return;
    // The region is found first and drawn after, so that the colours the
    // pattern writes do not change what the fill finds.
    const pattern_rows pattern_row;
    flood::region(p, x, y, b, [&](int row, const std::uint64_t* bits) {
        pixels::copy_bits(p + row * screen_width, pattern_row(row), bits, flood::row_words);
    });
    drawn();
}

unsigned imagesize(int l, int t, int r, int b)
{
    int w = std::abs(r - l) + 1, h = std::abs(b - t) + 1;
    std::size_t n = image_bytes(w, h);
    return n > 0xFFFF ? 0xFFFF : static_cast<unsigned>(n);
}

bool getimage(int l, int t, int r, int b, void* bitmap, std::size_t capacity)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    int w = r - l + 1, h = b - t + 1;
    if (image_bytes(w, h) > capacity) {
        g.result = grError;
        return false;
    }
    auto* out = static_cast<std::uint8_t*>(bitmap);
    out[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
    out[1] = static_cast<std::uint8_t>((w - 1) >> 8);
    out[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
    out[3] = static_cast<std::uint8_t>((h - 1) >> 8);
    std::size_t pb = image_plane_bytes(w);
    const std::uint8_t* src = page(g.active);
    bool inside = l >= 0 && r <= max_x;
    std::uint8_t* rows_out = out + image_header_bytes;
    if (inside) {
        // The rows on the screen in one call; those above or below it are 0.
        int r0 = std::clamp(-t, 0, h), r1 = std::clamp(screen_height - t, r0, h);
        std::memset(rows_out, 0, static_cast<std::size_t>(r0) * pb * 4);
        if (r1 > r0)
            pixels::pack_rows(src + (t + r0) * screen_width + l, screen_width, r1 - r0, w,
                              rows_out + static_cast<std::size_t>(r0) * pb * 4, pb);
        std::memset(rows_out + static_cast<std::size_t>(r1) * pb * 4, 0, static_cast<std::size_t>(h - r1) * pb * 4);
        return true;
    }
    static std::vector<std::uint8_t> line_buf;
    for (int row = 0; row < h; ++row) {
        std::uint8_t* dst = out + image_header_bytes + static_cast<std::size_t>(row) * pb * 4;
        int sy = t + row;
        if (sy < 0 || sy > max_y) {
            std::memset(dst, 0, pb * 4);
            continue;
        }
        const std::uint8_t* line_px = src + sy * screen_width + l;
        if (!inside) {
            // Pixels off the screen read as colour 0.
            line_buf.assign(static_cast<std::size_t>(w), 0);
            for (int col = 0; col < w; ++col) {
                int sx = l + col;
                if (sx >= 0 && sx <= max_x) line_buf[static_cast<std::size_t>(col)] = src[sy * screen_width + sx];
            }
            line_px = line_buf.data();
        }
        pixels::pack_rows(line_px, 0, 1, w, dst, pb);
    }
    return true;
}

void putimage(int left, int top, const void* bitmap, int op, std::size_t available)
{
    int w = 0, h = 0;
    if (!image_size(bitmap, available, w, h) || op < COPY_PUT || op > NOT_PUT) return;
    int rows = image_rows_present(bitmap, available);
    const auto* img = static_cast<const std::uint8_t*>(bitmap);
    std::size_t pb = image_plane_bytes(w);
    std::uint8_t* dst = page(g.active);
    int x0 = std::max(0, -left), x1 = std::min(w, screen_width - left);
    if (x1 <= x0) return;
    // The rows on the screen, in one call.
    int r0 = std::max(0, -top), r1 = std::min(rows, screen_height - top);
    if (r1 > r0)
        pixels::expand_rows(img + image_header_bytes + static_cast<std::size_t>(r0) * pb * 4, pb, r1 - r0, x0, x1 - x0,
                            dst + (top + r0) * screen_width + left + x0, screen_width, op);
    drawn();
}

void outtextxy(int x, int y, const char* text)
{
    if (!text) return;
    for (const char* c = text; *c; ++c) {
        auto uc = static_cast<unsigned char>(*c);
        if (g.font == SANS_SERIF_FONT) {
            x += draw_char_stroked(x, y, uc, true);
        } else {
            draw_char_8x8(x, y, uc);
            x += 8 * g.text_size;
        }
    }
    drawn();
}

int textwidth(const char* text)
{
    int w = 0;
    for (const char* c = text; c && *c; ++c)
        w += g.font == SANS_SERIF_FONT ? draw_char_stroked(0, 0, static_cast<unsigned char>(*c), false)
                                       : 8 * g.text_size;
    return w;
}

int textheight(const char*)
{
    if (g.font == SANS_SERIF_FONT) return static_cast<int>(std::lround(sans_height * stroke_scale()));
    return 8 * g.text_size;
}

} // namespace pc
