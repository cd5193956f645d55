#include "tools/fonts/sheet.h"

#include "platform/image.h"
#include "toolkit/letters.h"

#include <algorithm>

namespace fonts {

namespace {

constexpr std::size_t big_stride = 87, small_stride = 24, digit_stride = 39;
constexpr std::size_t big_words = toolkit::font_slots * big_stride, small_words = toolkit::font_slots * small_stride,
                      digit_words = 390;
constexpr int step = 13, digit_step = 7;

constexpr std::uint8_t black = 0, dark_grey = 8, light_grey = 7, white = 15, yellow = 14;

std::size_t stride_of(font_kind k)
{
    return k == font_kind::big ? big_stride : k == font_kind::small ? small_stride : digit_stride;
}

// Copies a picture into another, each pixel as a zoom x zoom block.
void blit(canvas& to, const canvas& from, int x0, int y0, int zoom)
{
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x)
            for (int dy = 0; dy < zoom; ++dy)
                for (int dx = 0; dx < zoom; ++dx) {
                    int tx = x0 + x * zoom + dx, ty = y0 + y * zoom + dy;
                    if (tx >= 0 && ty >= 0 && tx < to.width && ty < to.height)
                        to.px[static_cast<std::size_t>(ty) * to.width + tx] =
                            from.px[static_cast<std::size_t>(y) * from.width + x];
                }
}

void fill(canvas& c, int x0, int y0, int w, int h, std::uint8_t colour)
{
    for (int y = std::max(0, y0); y < std::min(c.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(c.width, x0 + w); ++x)
            c.px[static_cast<std::size_t>(y) * c.width + x] = colour;
}

// A text that shows every join of one glyph: three copies of a letter that
// joins both ways (initial, medial, final), a joining letter before and
// between copies of a letter that joins only backwards, the glyph alone
// otherwise.
std::string join_sample(int k)
{
    char key = toolkit::letter_table[static_cast<std::size_t>(k)];
    if (toolkit::in_connecting_set(key)) return std::string(3, key);
    if ((key >= '0' && key <= '9') || key == '>' || key == ':') return std::string(1, key);
    return std::string{'f', key, 'f', key};
}

canvas forms_section(const std::vector<std::uint16_t>& font, font_kind kind)
{
    const std::size_t stride = stride_of(kind);
    const int cw = kind == font_kind::big ? 13 : 8, ch = kind == font_kind::big ? 21 : 10;
    const int zoom = kind == font_kind::big ? 3 : 4;
    const int cell_w = cw * zoom + 2, row_h = ch * zoom + 8;
    const int sample_w = 4 * step * zoom;
    const int group_w = 4 * cell_w + 12 + sample_w + 24;
    const int rows = 27;
    // Every glyph index with images, then the connector.
    std::vector<int> glyphs;
    for (int k = 0; k < toolkit::letter_count; ++k)
        if (toolkit::has_images(k)) glyphs.push_back(k);
    glyphs.push_back(toolkit::connector_index);
    canvas out(2 * group_w + 8, rows * row_h + 8, light_grey);
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        int k = glyphs[g];
        int gx = 4 + static_cast<int>(g / rows) * group_w, gy = 4 + static_cast<int>(g % rows) * row_h;
        bool connector = k == toolkit::connector_index;
        // The four forms, isolated at the right, as they stand in reading order.
        for (int form = 0; form < (connector ? 1 : 4); ++form) {
            int x = gx + (3 - form) * cell_w;
            fill(out, x, gy, cell_w, ch * zoom + 2, dark_grey);
            canvas cell(cw, ch, black);
            std::size_t at = static_cast<std::size_t>(toolkit::glyph_slot(k, form)) * stride;
            put_image_xor(cell, font, at, stride, 0, 0);
            blit(out, cell, x + 1, gy + 1, zoom);
        }
        // The glyph joined to its neighbours, on white as on a menu box.
        canvas text(4 * step, ch, white);
        std::string sample = connector ? "fJJf" : join_sample(k);
        draw_layout_text(text, font, sample, 4 * step - step, 0);
        blit(out, text, gx + 4 * cell_w + 12, gy + 1, zoom);
    }
    return out;
}

canvas texts_section(const std::vector<std::uint16_t>& font, font_kind kind, const std::vector<std::string>& texts,
                     int zoom, std::uint8_t background)
{
    const int line_h = kind == font_kind::big ? 24 : kind == font_kind::small ? 13 : 14;
    std::size_t longest = 1;
    for (const auto& t : texts) longest = std::max(longest, t.size());
    const int width = static_cast<int>(longest) * (kind == font_kind::digits ? digit_step : step) + 16;
    canvas text(width, static_cast<int>(texts.size()) * line_h + 8, background);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        int y = 4 + static_cast<int>(i) * line_h;
        if (kind == font_kind::digits)
            draw_digit_text(text, font, texts[i], width - 8 - digit_step, y);
        else
            draw_layout_text(text, font, texts[i], width - 8 - step, y);
    }
    canvas out(text.width * zoom, text.height * zoom, background);
    blit(out, text, 0, 0, zoom);
    return out;
}

} // namespace

font_kind kind_of(const std::vector<std::uint16_t>& words)
{
    switch (words.size()) {
    case big_words: return font_kind::big;
    case small_words: return font_kind::small;
    case digit_words: return font_kind::digits;
    default: return font_kind::unknown;
    }
}

void put_image_xor(canvas& c, const std::vector<std::uint16_t>& font, std::size_t at, std::size_t slot_words, int x,
                   int y)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = at; i < at + slot_words && i < font.size(); ++i) {
        bytes.push_back(static_cast<std::uint8_t>(font[i] & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(font[i] >> 8));
    }
    int w = 0, h = 0;
    std::vector<std::uint8_t> image = pc::decode_image(bytes.data(), bytes.size(), w, h);
    for (int iy = 0; iy < h; ++iy)
        for (int ix = 0; ix < w; ++ix) {
            int tx = x + ix, ty = y + iy;
            if (tx < 0 || ty < 0 || tx >= c.width || ty >= c.height) continue;
            c.px[static_cast<std::size_t>(ty) * c.width + tx] ^= image[static_cast<std::size_t>(iy) * w + ix];
        }
}

void draw_layout_text(canvas& c, const std::vector<std::uint16_t>& font, const std::string& text, int x, int y)
{
    font_kind kind = kind_of(font);
    if (kind != font_kind::big && kind != font_kind::small) return;
    const std::size_t stride = stride_of(kind);
    const int len = static_cast<int>(text.size());
    for (int i = 0; i < len; ++i) {
        int k = toolkit::glyph_index(text[static_cast<std::size_t>(i)]);
        if (k >= 0 && k != toolkit::space_index) {
            if (k == toolkit::connector_index) {
                put_image_xor(c, font, static_cast<std::size_t>(toolkit::connector_slot) * stride, stride, x, y);
            } else {
                int form = toolkit::glyph_form(text.c_str(), len, i);
                put_image_xor(c, font, static_cast<std::size_t>(toolkit::glyph_slot(k, form)) * stride, stride, x, y);
            }
        }
        x -= step;
    }
}

void draw_digit_text(canvas& c, const std::vector<std::uint16_t>& font, const std::string& text, int x, int y)
{
    for (std::size_t i = text.size(); i-- > 0;) {
        char d = text[i];
        if (d >= '0' && d <= '9')
            put_image_xor(c, font, static_cast<std::size_t>(d - '0') * digit_stride, digit_stride, x, y);
        x -= digit_step;
    }
}

canvas make_sheet(const std::vector<std::uint16_t>& font, const std::vector<std::string>& texts)
{
    font_kind kind = kind_of(font);
    std::vector<canvas> parts;
    if (kind == font_kind::big || kind == font_kind::small) parts.push_back(forms_section(font, kind));
    if (kind == font_kind::digits) {
        std::vector<std::string> all{"0123456789"};
        parts.push_back(texts_section(font, kind, all, 6, black));
    }
    // The texts as the screens show them: on white and on yellow, at true
    // size and enlarged.
    parts.push_back(texts_section(font, kind, texts, 1, white));
    parts.push_back(texts_section(font, kind, texts, 1, yellow));
    parts.push_back(texts_section(font, kind, texts, 2, white));
    int width = 0, height = 0;
    for (const auto& p : parts) {
        width = std::max(width, p.width);
        height += p.height + 8;
    }
    canvas sheet(width, height, light_grey);
    int y = 0;
    for (const auto& p : parts) {
        blit(sheet, p, 0, y, 1);
        y += p.height + 8;
    }
    return sheet;
}

} // namespace fonts
