#include "tests/history/history_run.h"

#include <cstring>

#include "platform/image.h"

namespace history_test {

namespace {
std::string record(const std::string& text)
{
    std::string r(31, '\0');
    std::memcpy(r.data(), text.data(), text.size() < 30 ? text.size() : 30);
    return r;
}
} // namespace

std::string body_file(const std::vector<page>& pages)
{
    std::string out;
    for (const page& p : pages) {
        out += record(p.title);
        for (const std::string& l : p.lines) out += record(l);
        out += std::string(31, '\0');
    }
    return out;
}

std::string numbered_body(int n, int lines_per_page)
{
    std::vector<page> pages;
    for (int k = 0; k < n; ++k) {
        page p{"jhvdo " + std::to_string(k), {}};
        for (int i = 0; i < lines_per_page; ++i) p.lines.push_back("sf]v hg]v .gk " + std::to_string(i));
        pages.push_back(p);
    }
    return body_file(pages);
}

harness::options history_options()
{
    harness::options o;
    const std::pair<const char*, int> lessons[] = {{"sadrel", 11}, {"kint", 9},   {"dulm", 5}, {"tavorin", 5},
                                                   {"pelu", 5},    {"ridesk", 4}, {"vos", 5}};
    for (auto [name, pages] : lessons) o.files[name] = numbered_body(pages, 3);
    return o;
}

std::string catalogue_file(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out = std::to_string(entries.size());
    for (const auto& [title, name] : entries) {
        std::string t(20, '\0'), n(13, '\0');
        std::memcpy(t.data(), title.data(), title.size() < 19 ? title.size() : 19);
        std::memcpy(n.data(), name.data(), name.size() < 13 ? name.size() : 13);
        out += t + n;
    }
    return out;
}

std::string header_file(const std::vector<std::string>& titles, const std::vector<std::pair<int, int>>& markers)
{
    std::string out = std::to_string(titles.size()) + "\n";
    for (std::size_t i = 0; i < titles.size(); ++i) {
        std::string t(20, '\0');
        std::memcpy(t.data(), titles[i].data(), titles[i].size() < 19 ? titles[i].size() : 19);
        auto m = i < markers.size() ? markers[i] : std::pair<int, int>{-1, -1};
        out += t + " " + std::to_string(m.first) + " " + std::to_string(m.second) + "\n";
    }
    return out;
}

int count_prefix(const std::vector<std::string>& events, const std::string& prefix)
{
    int n = 0;
    for (const std::string& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
}

int pixels_of(const harness::run& r, int page, int x1, int y1, int x2, int y2, int colour)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += r.pixel(page, x, y) == colour;
    return n;
}

bool horse_frame_shown(const harness::run& r, int k)
{
    static const std::string file = harness::read_file(harness::source_data_dir() + "/horse.img");
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = pc::decode_image(file.data() + 3008 * k, 3008, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (r.pixel(0, 280 + x, 64 + y) != px[static_cast<std::size_t>(y) * w + x]) return false;
    return w > 0;
}

std::vector<int> band(const harness::run& r)
{
    std::vector<int> out;
    for (int y = 25; y <= 56; ++y)
        for (int x = 200; x <= 452; ++x) out.push_back(r.pixel(0, x, y));
    return out;
}

bool menu_entry_inverted(const harness::run& r, int entry)
{
    // The entry's box is black inside; inverted, white.
    return r.pixel(0, 224, 225 + 21 * entry) == 15;
}

bool lessons_screen_shown(const harness::run& r)
{
    return r.visual_page() == 0 && r.pixel(0, 10, 160) == 14 && r.pixel(0, 10, 340) == 14;
}

int page_side(const harness::run& r)
{
    // The close cell is blue with a light blue dash.
    if (r.pixel(0, 228 - 3, 180) == 1 && r.pixel(0, 228, 187) == 9) return 0;
    if (r.pixel(0, 9 - 3, 180) == 1 && r.pixel(0, 9, 187) == 9) return 1;
    return -1;
}

bool press(harness::run& r, const std::vector<std::string>& keys, int wait_ms)
{
    for (const std::string& k : keys) {
        std::string cmd = k.rfind("click ", 0) == 0 ? k : "key " + k;
        if (!r.step({cmd, "wait " + std::to_string(wait_ms)})) return false;
    }
    return true;
}

bool to_lessons(harness::run& r) { return r.sync() && press(r, {"Enter"}, 1000) && lessons_screen_shown(r); }

bool row_inverted(const harness::run& r, int x, int y) { return r.pixel(0, x, y) == 15; }

std::vector<int> text_window(const harness::run& r, int side)
{
    int s = (side == 1 ? 9 : 228) + 10;
    std::vector<int> out;
    for (int y = 198; y <= 317; ++y)
        for (int x = s; x <= s + 393; ++x) out.push_back(r.pixel(0, x, y));
    return out;
}

} // namespace history_test
