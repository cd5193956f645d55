#include "tests/geography/landex_screens.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "geography/countries.h"
#include "geography/traits.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "toolkit/text.h"
#include "toolkit/traits.h"

namespace landex_test {

namespace fs = std::filesystem;

harness::options landex_options()
{
    harness::options o;
    if (!fs::exists(harness::source_data_dir() + "/map.dat")) o.files["map.dat"] = banner_file();
    return o;
}

constexpr int band_width = 253;
constexpr int band_height = 131;

int band_colour(int p, int y)
{
    // Rows 0 and 1 number the column; the rest are diagonal stripes.
    if (y == 0) return p % 16;
    if (y == 1) return p / 16;
    return (p / 8 + y / 8) % 16;
}

std::string banner_file()
{
    auto image = [](int first, int width) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * band_height);
        for (int y = 0; y < band_height; ++y)
            for (int x = 0; x < width; ++x) px[static_cast<std::size_t>(y) * width + x] = band_colour(first + x, y);
        std::vector<std::uint8_t> img = pc::encode_image(px.data(), width, band_height);
        img.resize(pc::image_bytes(width, band_height)); // the file counts the 2 spare bytes
        return std::string(img.begin(), img.end());
    };
    std::string file = image(0, 248) + image(248, 5);
    if (file.size() != 2 * (8125 + 265)) std::abort();
    return file;
}

int banner_shift(const harness::run& r)
{
    for (int s = 0; s < band_width; ++s) {
        bool match = true;
        for (int y = 0; y < band_height && match; ++y)
            for (int p = 0; p < band_width && match; ++p)
                match = r.pixel(0, 200 + p, 14 + y) == band_colour((p - s + band_width) % band_width, y);
        if (match) return s;
    }
    return -1;
}

std::string anthem_file(const std::vector<std::string>& tunes)
{
    std::string out;
    for (const std::string& t : tunes) {
        out += static_cast<char>(t.size() & 0xFF);
        out += static_cast<char>(t.size() >> 8);
        out += t;
    }
    return out;
}

std::vector<std::uint8_t> pixels(const harness::run& r, int page, int x1, int y1, int x2, int y2)
{
    std::vector<std::uint8_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(r.pixel(page, x, y));
    return out;
}

void local_screen()
{
    static bool started = false;
    if (!started) {
        harness::local_machine();
        toolkit::set_program_traits(geography::geography_traits);
        int driver = pc::EGA, mode = pc::EGAHI;
        pc::initgraph(&driver, &mode, "");
        started = true;
    }
    pc::setactivepage(0);
    pc::cleardevice();
}

std::vector<std::uint8_t> local_pixels(int x1, int y1, int x2, int y2)
{
    std::vector<std::uint8_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(static_cast<std::uint8_t>(pc::getpixel(x, y)));
    return out;
}

bool main_entry_inverted(const harness::run& r, int row) { return r.pixel(0, 225, 205 + 22 * row) == 15; }

bool country_entry_inverted(const harness::run& r, int row) { return r.pixel(0, 193, 203 + 22 * row) == 1; }

std::vector<int> inverted_countries(const harness::run& r)
{
    // A spot of each bar that no name covers.
    constexpr int spot_x[4] = {0, 430, 220, 10};
    std::vector<int> out;
    for (int column = 1; column <= 3; ++column)
        for (int row = 0; row < 7; ++row)
            if (r.pixel(0, spot_x[column], 174 + 22 * row) == 15) out.push_back(7 * (column - 1) + row + 1);
    return out;
}

std::vector<std::string> choose_country(int c)
{
    std::vector<std::string> keys;
    for (int i = 0; i < (c - 1) / 7; ++i) keys.push_back("key Left");
    for (int i = 0; i < (c - 1) % 7; ++i) keys.push_back("key Down");
    keys.push_back("key Enter");
    keys.push_back("wait 1000");
    return keys;
}

std::vector<std::string> open_country_entry(int c, int entry)
{
    std::vector<std::string> keys = {"key Enter", "wait 1000"};
    for (const std::string& k : choose_country(c)) keys.push_back(k);
    for (int i = 0; i < entry; ++i) keys.push_back("key Down");
    keys.push_back("key Enter");
    keys.push_back("wait 1000");
    return keys;
}

std::vector<std::uint8_t> country_menu_title(const harness::run& r) { return pixels(r, 0, 6, 4, 633, 30); }

std::vector<std::uint8_t> expected_country_menu_title(int c)
{
    local_screen();
    pc::setfillstyle(pc::SOLID_FILL, 15);
    pc::bar(5, 3, 634, 31);
    toolkit::draw_text("hg],gm :", 420, 6, 0, 1);
    toolkit::draw_text(geography::country_names[c], 310, 6, 0, 1);
    return local_pixels(6, 4, 633, 30);
}

} // namespace landex_test
