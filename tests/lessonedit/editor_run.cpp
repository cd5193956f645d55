#include "tests/lessonedit/editor_run.h"
#include "tests/lessonfiles/field.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace edittest {

namespace {

// The text keeps at least one zero after it, as the editor writes it.
std::string field(const std::string& text, std::size_t size)
{
    return lessontest::field(text.substr(0, size - 1), size);
}

} // namespace

std::string catalogue(const std::vector<std::pair<std::string, std::string>>& lessons)
{
    std::string out = std::to_string(lessons.size());
    for (const auto& [title, name] : lessons) out += field(title, 20) + field(name, 13);
    return out;
}

std::string record(const std::string& text) { return field(text, 31); }
const std::string end_record(31, '\0');
const std::string placeholder_record = record("     ");

std::vector<std::pair<std::string, std::string>> numbered_lessons(int n, const std::string& title, bool number_titles)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < n; ++i) {
        // Appended, not concatenated: GCC 12's -Wrestrict false positive.
        std::string t = title, name = "L";
        if (number_titles) {
            t += " ";
            t += std::to_string(i);
        }
        name += std::to_string(i);
        out.push_back({t, name});
    }
    return out;
}

std::string header(const std::vector<page>& pages)
{
    // Appended, not concatenated: GCC 12's -Wrestrict false positive.
    std::string out = " ";
    out += std::to_string(pages.size());
    out += " ";
    for (const page& p : pages) out += field(p.title, 20) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " ";
    return out;
}

std::string body(const std::vector<page>& pages)
{
    std::string out;
    for (const page& p : pages) {
        out += record(p.title);
        for (const std::string& l : p.lines) out += record(l);
        out += end_record;
    }
    return out;
}

void add_lesson_files(harness::options& o, const std::string& name, const std::vector<page>& pages)
{
    o.files[name + ".hdr"] = header(pages);
    o.files[name + ".bdy"] = body(pages);
}

harness::options with_files(const std::vector<std::pair<std::string, std::string>>& files,
                            const std::vector<std::string>& empty_lessons)
{
    harness::options o;
    o.mouse = false;
    for (const auto& [name, content] : files) o.files[name] = content;
    for (const std::string& name : empty_lessons) add_lesson_files(o, name, {});
    return o;
}

std::string file(const harness::run& r, const std::string& name) { return harness::read_file(r.dir + "/" + name); }
bool exists(const harness::run& r, const std::string& name) { return std::filesystem::exists(r.dir + "/" + name); }

const std::vector<std::string> to_catalogue = {"key Down", "key Enter"};
const std::vector<std::string> to_add_page = {"key Enter", "key Enter"};
const std::vector<std::string> to_remove_page = {"key Enter", "key Down", "key Enter"};
const std::vector<std::string> add_command = {"key Enter"};
const std::vector<std::string> remove_command = {"key Down", "key Enter"};
const std::vector<std::string> save_command = {"key Right", "key Enter"};
const std::vector<std::string> leave_command = {"key Right", "key Down", "key Enter"};

std::vector<std::string> typed(const std::string& text, const std::string& end)
{
    std::vector<std::string> out;
    if (!text.empty()) out.push_back("text " + text);
    out.push_back("key " + end);
    return out;
}

bool steps(harness::run& r, const std::vector<std::string>& commands)
{
    for (std::size_t i = 0; i < commands.size(); i += 48) {
        std::size_t end = std::min(commands.size(), i + 48);
        if (!r.step({commands.begin() + static_cast<long>(i), commands.begin() + static_cast<long>(end)})) return false;
    }
    return true;
}

int pixels_of(const harness::run& r, int colour, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += r.pixel(0, x, y) == colour;
    return n;
}

} // namespace edittest
