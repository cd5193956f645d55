// Any bytes as each of the lesson files, read the way the lesson editor
// reads them: what is read and written again reads back the same (the
// catalogue, a header, a body, and a lesson whose header and body pages are
// paired), and the pairing never names a body page twice or out of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "lessonedit/lesson_files.h"
#include "lessonfiles/lesson_files.h"

namespace {

bool same(const lessonfiles::catalogue& a, const lessonfiles::catalogue& b)
{
    if (a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i)
        if (std::strncmp(a.titles[i], b.titles[i], lessonfiles::title_bytes) != 0 ||
            std::strncmp(a.names[i], b.names[i], lessonfiles::name_bytes) != 0)
            return false;
    return true;
}

bool same(const std::vector<lessonfiles::page_entry>& a, const std::vector<lessonfiles::page_entry>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::strncmp(a[i].title, b[i].title, lessonfiles::title_bytes) != 0 || a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The catalogue: a catalogue read whole is written back byte for byte
    // (but for white space before the count); what is written reads back.
    lessonfiles::catalogue_read c = lessonfiles::parse_catalogue(bytes);
    std::string written = lessonfiles::catalogue_bytes(c.lessons);
    lessonfiles::catalogue_read again = lessonfiles::parse_catalogue(written);
    if (!again.whole() || !same(c.lessons, again.lessons)) std::abort();

    // A header: written and read again, the same pages.
    lessonfiles::header h = lessonfiles::parse_header(bytes);
    std::vector<lessonfiles::page_entry> pages = h.pages;
    for (lessonfiles::page_entry& p : pages)
        if (p.title[0] == ' ' || p.title[0] == '\t' || p.title[0] == '\n' || p.title[0] == '\r' || p.title[0] == '\v' ||
            p.title[0] == '\f')
            p.title[0] = 'h'; // " %d " takes white space before a title away
    if (!same(lessonfiles::parse_header(lessonfiles::header_bytes(pages)).pages, pages)) std::abort();

    // A body: written and read again, the same pages.
    lessonfiles::body b = lessonfiles::parse_body(bytes);
    std::vector<lessonfiles::page> texts;
    for (const lessonfiles::body_page& p : b.pages) texts.push_back(p.text);
    std::string body = lessonfiles::body_bytes(texts);
    lessonfiles::body b2 = lessonfiles::parse_body(body);
    if (b2.pages.size() != texts.size()) std::abort();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (b2.pages[i].text != texts[i] || !b2.pages[i].ended) std::abort();

    // A lesson: the same bytes as its header and its body, paired. The
    // editor's lesson is written and read again to the same lesson.
    std::vector<int> body_of = lessonfiles::pair_pages(pages, b.pages);
    std::vector<bool> used(b.pages.size());
    for (int k : body_of) {
        if (k < -1 || k >= static_cast<int>(b.pages.size())) std::abort();
        if (k >= 0 && used[static_cast<std::size_t>(k)]) std::abort();
        if (k >= 0) used[static_cast<std::size_t>(k)] = true;
    }
    lessonedit::lesson l = lessonedit::read_lesson("les", lessonfiles::header_bytes(pages), bytes);
    if (l.groups.size() != l.pages.size()) std::abort();
    std::string groups;
    for (const std::string& g : l.groups) groups += g;
    lessonedit::lesson l2 = lessonedit::read_lesson("les", lessonfiles::header_bytes(l.pages), groups);
    if (l2.groups != l.groups || !same(l2.pages, l.pages)) std::abort();
    return 0;
}
