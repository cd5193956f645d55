#include "lessonfiles/lesson_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace lessonfiles {

namespace {

constexpr std::size_t entry_bytes = title_bytes + name_bytes;

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// The conversions " %d " and " %d %d " of the C library, on bytes.
struct scanner {
    std::string_view s;
    std::size_t at = 0;
    void skip_space()
    {
        while (at < s.size() && space(s[at])) ++at;
    }
    bool number(int& out)
    {
        skip_space();
        std::size_t start = at;
        bool negative = false;
        if (at < s.size() && (s[at] == '-' || s[at] == '+')) negative = s[at++] == '-';
        std::size_t digits = at;
        long v = 0;
        while (at < s.size() && digit(s[at])) {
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

void copy_title(char (&to)[title_bytes], const char* from)
{
    std::memcpy(to, from, title_bytes);
    to[title_bytes - 1] = 0;
}

// The catalogue's count and where its entries begin. The count is written
// right before the first title, so a title that begins with a digit runs
// on from it: of the ways to read the digits, the one whose entries fill
// the rest of the file exactly is taken. Otherwise the count reads as the C
// library reads it.
struct count_read {
    bool found = false;
    long n = 0;
    std::size_t at = 0;
};

count_read read_count(std::string_view bytes)
{
    count_read c;
    std::size_t at = 0;
    while (at < bytes.size() && space(bytes[at])) ++at;
    bool negative = false;
    if (at < bytes.size() && (bytes[at] == '-' || bytes[at] == '+')) negative = bytes[at++] == '-';
    std::size_t first = at, end = at;
    while (end < bytes.size() && digit(bytes[end])) ++end;
    if (end == first) return c;
    c.found = true;
    long v = 0;
    for (std::size_t k = first; k < end; ++k) {
        if (v < 100000) v = v * 10 + (bytes[k] - '0');
        if (!negative && v <= max_lessons && bytes.size() - (k + 1) == static_cast<std::size_t>(v) * entry_bytes) {
            c.n = v;
            c.at = k + 1;
            return c;
        }
    }
    c.n = negative ? 0 : v;
    c.at = end;
    return c;
}

} // namespace

bool name_char(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool valid_name(std::string_view name)
{
    if (name.empty() || name.size() > static_cast<std::size_t>(max_name)) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return name_char(static_cast<unsigned char>(c)); });
}

bool valid_name_field(const char* field, int bytes)
{
    const void* zero = std::memchr(field, 0, static_cast<std::size_t>(bytes));
    if (!zero) return false;
    return valid_name(std::string_view(field, static_cast<std::size_t>(static_cast<const char*>(zero) - field)));
}

const char* left_out_text(left_out_reason r)
{
    switch (r) {
    case left_out_reason::bad_name: return "its name is not 1 to 8 of A-Z a-z 0-9 _ -";
    case left_out_reason::cut_off: return "the file ends inside it";
    case left_out_reason::beyond_limit: return "a catalogue holds at most 12";
    }
    return "";
}

catalogue_read parse_catalogue(std::string_view bytes)
{
    catalogue_read r;
    count_read count = read_count(bytes);
    long n = count.n;
    std::size_t at = count.at;
    if (!count.found) {
        // No count: the entries fill the end of the file.
        r.count_unreadable = !bytes.empty();
        n = static_cast<long>(bytes.size() / entry_bytes);
        at = bytes.size() % entry_bytes;
    }
    // Entries past twice the limit are not named one by one: they count
    // as bytes after the last entry.
    n = std::min(n, 2L * max_lessons);
    for (long i = 0; i < n; ++i) {
        int entry = static_cast<int>(i + 1);
        std::size_t start = at + static_cast<std::size_t>(i) * entry_bytes;
        if (start >= bytes.size()) {
            // Entries announced but absent: each is named, up to the limit.
            if (i < max_lessons) r.left_out.push_back({entry, left_out_reason::cut_off});
            continue;
        }
        if (i >= max_lessons) {
            r.left_out.push_back({entry, left_out_reason::beyond_limit});
            continue;
        }
        std::size_t present = std::min(entry_bytes, bytes.size() - start);
        char record[entry_bytes] = {};
        std::memcpy(record, bytes.data() + start, present);
        // An entry cut off after its name's zero byte lost only padding.
        const char* name = record + title_bytes;
        bool name_whole =
            present > static_cast<std::size_t>(title_bytes) && std::memchr(name, 0, present - title_bytes) != nullptr;
        if (present < entry_bytes && !name_whole) {
            r.left_out.push_back({entry, left_out_reason::cut_off});
            continue;
        }
        if (!valid_name_field(name, name_bytes)) {
            r.left_out.push_back({entry, left_out_reason::bad_name});
            continue;
        }
        catalogue& c = r.lessons;
        copy_title(c.titles[c.count], record);
        std::memcpy(c.names[c.count], name, name_bytes);
        ++c.count;
    }
    std::size_t used = at + static_cast<std::size_t>(std::max(n, 0L)) * entry_bytes;
    for (std::size_t k = used; k < bytes.size(); ++k)
        if (!space(bytes[k])) {
            r.extra_bytes = true;
            break;
        }
    return r;
}

std::string catalogue_bytes(const catalogue& c)
{
    std::string out = std::to_string(c.count);
    for (int i = 0; i < c.count; ++i) {
        out.append(c.titles[i], title_bytes);
        out.append(c.names[i], name_bytes);
    }
    return out;
}

header parse_header(std::string_view bytes)
{
    header h;
    scanner in{bytes};
    if (!in.number(h.announced) || h.announced < 0) {
        h.announced = 0;
        return h;
    }
    for (int i = 0; i < h.announced; ++i) {
        if (bytes.size() - in.at < static_cast<std::size_t>(title_bytes)) break;
        page_entry p;
        copy_title(p.title, bytes.data() + in.at);
        in.at += title_bytes;
        if (!in.number(p.x) || !in.number(p.y)) break;
        h.pages.push_back(p);
    }
    return h;
}

std::string header_bytes(const std::vector<page_entry>& pages)
{
    char number[32];
    std::snprintf(number, sizeof number, " %d ", static_cast<int>(pages.size()));
    std::string out = number;
    for (const page_entry& p : pages) {
        out.append(p.title, title_bytes);
        std::snprintf(number, sizeof number, " %d %d ", p.x, p.y);
        out += number;
    }
    return out;
}

body parse_body(std::string_view bytes)
{
    body b;
    std::size_t records = bytes.size() / record_bytes;
    b.tail_bytes = bytes.size() % record_bytes;
    auto text_of = [&](std::size_t r) {
        const char* rec = bytes.data() + r * record_bytes;
        if (!std::memchr(rec, 0, record_bytes)) b.unended_records.push_back(r);
        return std::string(rec, strnlen(rec, max_text));
    };
    std::size_t r = 0;
    while (r < records) {
        body_page p;
        p.first_record = r;
        p.text.title = text_of(r++);
        p.ended = false;
        while (r < records) {
            if (bytes[r * record_bytes + 1] == 0) {
                ++r;
                p.ended = true;
                break;
            }
            p.text.lines.push_back(text_of(r++));
        }
        p.records = r - p.first_record;
        b.pages.push_back(std::move(p));
    }
    return b;
}

std::string page_records(std::string_view bytes, const body_page& p)
{
    return std::string(bytes.substr(p.first_record * record_bytes, p.records * record_bytes));
}

std::string record_of(std::string_view text)
{
    std::string record(record_bytes, '\0');
    if (text.empty())
        record[1] = ' ';
    else
        record.replace(0, std::min<std::size_t>(text.size(), max_text), text.substr(0, max_text));
    return record;
}

std::string body_bytes(const std::vector<page>& pages)
{
    std::string out;
    for (const page& p : pages) {
        out += record_of(p.title);
        for (const std::string& line : p.lines) out += record_of(line);
        out += std::string(record_bytes, '\0'); // the end record
    }
    return out;
}

bool same_title(const page_entry& header_page, const body_page& body_page)
{
    std::string_view t(header_page.title, strnlen(header_page.title, title_bytes));
    return std::string_view(body_page.text.title).substr(0, max_title) == t;
}

std::vector<int> pair_pages(const std::vector<page_entry>& header_pages, const std::vector<body_page>& body_pages)
{
    std::size_t n = header_pages.size();
    std::vector<int> body_of(n, -1);
    if (body_pages.size() == n) {
        for (std::size_t i = 0; i < n; ++i) body_of[i] = static_cast<int>(i);
        return body_of;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < n && next < body_pages.size(); ++i) {
        std::size_t j = next;
        while (j < body_pages.size() && !same_title(header_pages[i], body_pages[j])) ++j;
        if (j < body_pages.size()) {
            body_of[i] = static_cast<int>(j);
            next = j + 1;
            continue;
        }
        // No body page has the title: files that do not keep the titles
        // alike are paired by place, where the body page belongs to no
        // later header page.
        bool claimed = false;
        for (std::size_t k = i + 1; k < n && !claimed; ++k) claimed = same_title(header_pages[k], body_pages[next]);
        if (!claimed) body_of[i] = static_cast<int>(next++);
    }
    return body_of;
}

} // namespace lessonfiles
