#include "lessonedit/lesson_files.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "lessonedit/files.h"
#include "platform/dos.h"

namespace lessonedit {

namespace {

// The conversions " %d " and " %d %d " of the C library, on a string.
struct scanner {
    std::string_view s;
    std::size_t at = 0;
    void skip_space()
    {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    }
    bool number(int& out)
    {
        skip_space();
        std::size_t start = at;
        bool negative = false;
        if (at < s.size() && (s[at] == '-' || s[at] == '+')) negative = s[at++] == '-';
        std::size_t digits = at;
        long v = 0;
        while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
            if (v < 100000) v = v * 10 + (s[at] - '0');
            ++at;
        }
        if (at == digits) {
            at = start;
            return false;
        }
        out = static_cast<int>(negative ? -v : v);
        skip_space();
        return true;
    }
};

} // namespace

std::vector<page_entry> parse_header(std::string_view bytes)
{
    scanner in{bytes};
    int count = 0;
    std::vector<page_entry> pages;
    if (!in.number(count)) return pages;
    for (int i = 0; i < count; ++i) {
        if (bytes.size() - in.at < sizeof(page_entry::title)) break;
        page_entry p;
        std::memcpy(p.title, bytes.data() + in.at, sizeof p.title);
        p.title[sizeof p.title - 1] = 0;
        in.at += sizeof p.title;
        if (!in.number(p.x) || !in.number(p.y)) break;
        pages.push_back(p);
    }
    return pages;
}

std::string header_bytes(const std::vector<page_entry>& pages)
{
    char number[32];
    std::snprintf(number, sizeof number, " %d ", static_cast<int>(pages.size()));
    std::string out = number;
    for (const page_entry& p : pages) {
        out.append(p.title, sizeof p.title);
        std::snprintf(number, sizeof number, " %d %d ", p.x, p.y);
        out += number;
    }
    return out;
}

std::vector<std::string> parse_body(std::string_view bytes)
{
    std::vector<std::string> groups;
    std::size_t records = bytes.size() / record_bytes;
    std::size_t r = 0;
    while (r < records) {
        std::size_t first = r++; // the title record, whatever it holds
        bool ended = false;
        while (r < records && !ended) ended = bytes[r++ * record_bytes + 1] == 0;
        if (!ended) break;
        groups.emplace_back(bytes.substr(first * record_bytes, (r - first) * record_bytes));
    }
    return groups;
}

std::string body_bytes(const std::vector<std::string>& groups)
{
    std::string out;
    for (const std::string& g : groups) out += g;
    return out;
}

void match_body(lesson& l)
{
    if (l.groups.size() > l.pages.size()) l.groups.resize(l.pages.size());
    while (l.groups.size() < l.pages.size()) {
        std::string group(2 * record_bytes, '\0');
        std::memcpy(group.data(), l.pages[l.groups.size()].title, sizeof page_entry::title);
        l.groups.push_back(group);
    }
}

std::string header_name(const std::string& base) { return base + ".hdr"; }
std::string body_name(const std::string& base) { return base + ".bdy"; }

void write_lesson(const lesson& l, const std::string& old_header, const std::string& old_body, bool body_existed,
                  write_order order)
{
    struct file {
        std::string name, bytes, old;
        bool existed;
    };
    file header{header_name(l.name), header_bytes(l.pages), old_header, true};
    file body{body_name(l.name), body_bytes(l.groups), old_body, body_existed};
    file& first = order == write_order::body_first ? body : header;
    file& second = order == write_order::body_first ? header : body;
    std::string error;
    if (!replace_whole(first.name, first.bytes, &error)) write_failed(first.name, error);
    if (!replace_whole(second.name, second.bytes, &error)) {
        // Put the first file back, so that both stay as they were.
        std::string ignored;
        if (first.existed)
            replace_whole(first.name, first.old, &ignored);
        else
            pc::remove(first.name.c_str());
        write_failed(second.name, error);
    }
}

} // namespace lessonedit
