#include "history/lesson_files.h"

#include <cstring>

namespace history {

namespace {

// One record into a buffer one byte longer, so that it always ends; false at
// the end of the file (a record cut off by it counts as missing).
bool read_record(std::FILE* f, char (&rec)[record_bytes + 1])
{
    std::memset(rec, 0, sizeof rec);
    bool whole = std::fread(rec, 1, record_bytes, f) == static_cast<std::size_t>(record_bytes);
    // A text holds at most 30 characters: one without its zero byte ends
    // at its last byte.
    rec[record_bytes - 1] = 0;
    return whole;
}

void copy_field(char* to, const char* from, int bytes)
{
    std::memcpy(to, from, static_cast<std::size_t>(bytes));
    to[bytes - 1] = 0;
}

bool name_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

void read_body_page(std::FILE* f, int p, body_page& out)
{
    out = body_page{};
    char rec[record_bytes + 1];
    for (int i = 0; i <= p; ++i) {
        if (!read_record(f, rec)) return; // the file ends before page p
        if (i == p) {
            out.found = true;
            std::memcpy(out.title, rec, sizeof rec);
        }
        for (;;) {
            if (!read_record(f, rec)) {
                if (i < p) return;
                break; // the file ends inside the page: so does the page
            }
            if (rec[1] == 0) break; // the end record
            if (i == p && out.lines < page_lines_max) std::memcpy(out.line[out.lines++], rec, sizeof rec);
        }
    }
}

bool valid_lesson_name(const char* field, int field_bytes)
{
    int n = 0;
    while (n < field_bytes && field[n] != 0) {
        if (!name_char(field[n])) return false;
        ++n;
    }
    return n >= 1 && n <= lesson_name_max && n < field_bytes;
}

void read_catalogue(std::FILE* f, catalogue& out, void (*skipped)(int record))
{
    out = catalogue{};
    int n = 0;
    if (std::fscanf(f, "%d", &n) != 1) n = 0;
    if (n < 0) n = 0;
    if (n > catalogue_max) n = catalogue_max;
    for (int i = 0; i < n; ++i) {
        char rec[title_bytes + name_bytes];
        if (std::fread(rec, 1, sizeof rec, f) != sizeof rec) break;
        if (!valid_lesson_name(rec + title_bytes, name_bytes)) {
            if (skipped) skipped(i + 1);
            continue;
        }
        copy_field(out.title[out.count], rec, title_bytes);
        std::memcpy(out.name[out.count], rec + title_bytes, name_bytes);
        ++out.count;
    }
}

void read_header(std::FILE* f, lesson_header& out)
{
    out = lesson_header{};
    for (marker& m : out.markers) m = no_marker;
    int m = 0;
    if (std::fscanf(f, " %d ", &m) != 1 || m < 0) m = 0;
    out.announced = m;
    if (m > header_pages_max) m = header_pages_max;
    for (int i = 0; i < m; ++i) {
        char title[title_bytes];
        if (std::fread(title, 1, title_bytes, f) != static_cast<std::size_t>(title_bytes)) return;
        int x = 0, y = 0;
        if (std::fscanf(f, " %d %d ", &x, &y) != 2) return;
        copy_field(out.title[i], title, title_bytes);
        // Points far off the screen are no marker at all.
        bool on_screen = x >= 0 && y >= 0 && x < 640 && y < 350;
        out.markers[i] = on_screen ? marker{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)} : no_marker;
        out.pages = i + 1;
    }
}

} // namespace history
