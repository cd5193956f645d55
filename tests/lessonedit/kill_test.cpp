// The editor killed at every write, flush and rename of adding a page,
// removing a page and saving the catalogue: after each kill every file is
// the old or the new one, the header lists no page that the body lacks, and
// each listed page opens its own text, also after the next edit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "lessonfiles/lesson_files.h"
#include "tests/lessonedit/editor_run.h"

using namespace edittest;

namespace {

using files = std::map<std::string, std::optional<std::string>>; // absent: nullopt

struct scenario {
    std::string what;
    std::vector<std::pair<std::string, std::string>> start; // files before
    std::vector<std::string> keys;                          // from the start menu back to it
    std::vector<std::string> watched;                       // files the task may change
    bool pages_come;                                        // body first (a page is added)
};

files snapshot(const harness::run& r, const std::vector<std::string>& names)
{
    files f;
    for (const std::string& n : names) f[n] = exists(r, n) ? std::optional<std::string>(file(r, n)) : std::nullopt;
    return f;
}

// The page count at the head of a header, and the number of pages a body
// holds (its end records, titles being longer than one character here).
int header_count(const std::string& h) { return std::atoi(h.c_str()); }
int body_pages(const std::string& b)
{
    int n = 0;
    for (std::size_t r = 0; r + 31 <= b.size(); r += 31) n += b[r + 1] == 0;
    return n;
}

// The text of each page, by title, in a lesson's two files.
using texts = std::map<std::string, lessonfiles::page>;
texts texts_of(const std::string& hdr, const std::string& bdy)
{
    texts t;
    lessonfiles::header h = lessonfiles::parse_header(hdr);
    lessonfiles::body b = lessonfiles::parse_body(bdy);
    for (std::size_t i = 0; i < h.pages.size() && i < b.pages.size(); ++i) t[h.pages[i].title] = b.pages[i].text;
    return t;
}

// Every page the header lists opens, as the history module pairs them, the
// text its title had before or after the edit.
void expect_own_texts(const std::string& hdr, const std::string& bdy, const std::vector<texts>& known,
                      const std::string& what)
{
    lessonfiles::header h = lessonfiles::parse_header(hdr);
    lessonfiles::body b = lessonfiles::parse_body(bdy);
    std::vector<int> body_of = lessonfiles::pair_pages(h.pages, b.pages);
    for (std::size_t i = 0; i < h.pages.size(); ++i) {
        std::string title = h.pages[i].title;
        ASSERT_GE(body_of[i], 0) << what << ": page " << title << " has no text";
        const lessonfiles::page& shown = b.pages[static_cast<std::size_t>(body_of[i])].text;
        bool own = false;
        for (const texts& t : known) own |= t.count(title) && t.at(title) == shown;
        EXPECT_TRUE(own) << what << ": page " << title << " opens the text of " << shown.title;
    }
}

// Adding the page "uk,hk" to the lesson "les", and the text it gets.
std::vector<std::string> added_page_keys()
{
    return joined(
        {to_add_page, typed("les"), typed("uk,hk"), typed("hgsyv"), typed("", "Esc"), {"key Down", "key Esc"}});
}
texts added_page_text() { return {{"uk,hk", lessonfiles::page{"uk,hk", {"hgsyv", "     "}}}}; }

harness::options start_options(const scenario& s)
{
    harness::options o = with_files({});
    for (const auto& [name, content] : s.start) o.files[name] = content;
    for (const std::string& w : s.watched)
        if (!o.files.count(w)) o.remove.push_back(w);
    return o;
}

// Kills the run at every fault point in turn; returns the number of kills.
int kill_everywhere(const scenario& s)
{
    std::vector<std::string> keys = joined({s.keys, {"key Esc"}});
    files before, after;
    {
        harness::run r("lessonedit", {}, start_options(s));
        before = snapshot(r, s.watched);
        EXPECT_TRUE(steps(r, keys)) << s.what;
        EXPECT_EQ(r.exit_code(), 0) << s.what;
        after = snapshot(r, s.watched);
        EXPECT_NE(before, after) << s.what;
    }
    std::vector<texts> known;
    if (s.watched.size() == 2)
        for (files* f : {&before, &after})
            if ((*f)[s.watched[0]] && (*f)[s.watched[1]])
                known.push_back(texts_of(*(*f)[s.watched[0]], *(*f)[s.watched[1]]));
    int kills = 0;
    for (int at = 1; at < 100; ++at) {
        harness::options o = start_options(s);
        o.env["TELLORA_FAULT_AT"] = std::to_string(at);
        harness::run r("lessonedit", {}, o);
        EXPECT_TRUE(steps(r, keys)) << s.what << " at " << at;
        std::optional<int> code = r.exit_code();
        files now = snapshot(r, s.watched);
        if (code) {
            // Past the last fault point: the task ran to its end.
            EXPECT_EQ(*code, 0) << s.what;
            EXPECT_EQ(now, after) << s.what << " at " << at;
            break;
        }
        ++kills;
        std::string which;
        for (const std::string& w : s.watched) {
            bool old_one = now[w] == before[w], new_one = now[w] == after[w];
            EXPECT_TRUE(old_one || new_one) << s.what << ": " << w << " torn at " << at;
            which += new_one && !old_one ? 'n' : 'o';
        }
        // Every other file in the directory was there before, or is a
        // scratch file beside a watched one that the kill left behind.
        for (const auto& e : std::filesystem::directory_iterator(r.dir)) {
            std::string name = e.path().filename().string();
            bool started = false;
            for (const auto& st : s.start) started |= st.first == name;
            if (started || now.count(name) || std::filesystem::exists(harness::source_data_dir() + "/" + name))
                continue;
            bool scratch = false;
            for (const std::string& w : s.watched) scratch |= name.rfind(w + ".tmp", 0) == 0;
            EXPECT_TRUE(scratch) << s.what << ": " << name << " at " << at;
        }
        auto hdr = now.find(s.watched[0]), bdy = now.find(s.watched.size() > 1 ? s.watched[1] : s.watched[0]);
        if (s.watched.size() < 2 || !hdr->second) continue;
        // The header never lists a page the body lacks; the body holds at
        // most one page more.
        int m = header_count(*hdr->second);
        int g = bdy->second ? body_pages(*bdy->second) : 0;
        EXPECT_LE(m, g) << s.what << " at " << at;
        EXPECT_LE(g, m + 1) << s.what << " at " << at;
        // The order: the body first when a page comes, the header first
        // when one goes ('n' new, 'o' old; header then body).
        EXPECT_NE(which, s.pages_come ? "no" : "on") << s.what << " at " << at;
        std::string what = s.what + " at " + std::to_string(at);
        expect_own_texts(*hdr->second, bdy->second ? *bdy->second : "", known, what);
        if (s.pages_come) continue;
        // The next edit, adding a page, keeps every page's own text.
        harness::options next = with_files({});
        for (const auto& [name, content] : now)
            if (content) next.files[name] = *content;
        next.files["lesson.sav"] = "0";
        harness::run r2("lessonedit", {}, next);
        EXPECT_TRUE(steps(r2, joined({added_page_keys(), {"key Esc"}}))) << what;
        EXPECT_EQ(r2.exit_code(), 0) << what;
        std::vector<texts> with_new = known;
        with_new.push_back(added_page_text());
        EXPECT_EQ(lessonfiles::parse_header(file(r2, "les.hdr")).pages.size(), header_count(*hdr->second) + 1u) << what;
        // The new page's own text is the one it was given.
        expect_own_texts(file(r2, "les.hdr"), file(r2, "les.bdy"), with_new, what + ", then a page added");
    }
    return kills;
}

std::vector<page> pages_of(int n)
{
    std::vector<page> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"wtpm " + std::to_string(i), 20 + i, 30 + i, {"s'v " + std::to_string(i), "hgehkd"}});
    return out;
}

std::vector<std::pair<std::string, std::string>> lesson_start(int n)
{
    if (n == 0) return {{"lesson.sav", "0"}};
    return {{"lesson.sav", "0"}, {"les.hdr", header(pages_of(n))}, {"les.bdy", body(pages_of(n))}};
}

std::vector<std::pair<std::string, std::string>> catalogue_of(int n) { return numbered_lessons(n, "]vs", true); }

TEST(Kill, EveryWriteFlushAndRenameLeavesOldOrNewFilesThatAgree)
{
    std::vector<scenario> scenarios;
    for (int n : {0, 1, 2, 5, 10})
        scenarios.push_back({"add a page to " + std::to_string(n),
                             lesson_start(n),
                             joined({to_add_page,
                                     typed("les"),
                                     typed("uk,hk"),
                                     typed("hgsyv"),
                                     typed("", "Esc"),
                                     {"key Down", "key Esc"}}),
                             {"les.hdr", "les.bdy"},
                             true});
    for (auto [n, k] : {std::pair{1, 0}, {3, 0}, {3, 1}, {3, 2}}) {
        std::vector<std::string> keys = joined({to_remove_page, typed("les")});
        for (int i = 0; i < k; ++i) keys.push_back("key Down");
        keys.push_back("key Enter");
        scenarios.push_back({"remove page " + std::to_string(k) + " of " + std::to_string(n),
                             lesson_start(n),
                             keys,
                             {"les.hdr", "les.bdy"},
                             false});
    }
    const std::vector<std::string> save_and_leave = joined({save_command, {"key Esc"}});
    auto cat = [](int n) {
        return std::vector<std::pair<std::string, std::string>>{{"lesson.sav", catalogue(catalogue_of(n))},
                                                                {"one.hdr", " 0 "},
                                                                {"one.bdy", ""},
                                                                {"twelve.hdr", " 0 "},
                                                                {"twelve.bdy", ""}};
    };
    scenarios.push_back({"save an added first lesson",
                         cat(0),
                         joined({to_catalogue, add_command, typed("hf"), typed("one"), save_and_leave}),
                         {"lesson.sav"},
                         true});
    scenarios.push_back({"save a twelfth lesson",
                         cat(11),
                         joined({to_catalogue, add_command, typed("hf"), typed("twelve"), save_and_leave}),
                         {"lesson.sav"},
                         true});
    scenarios.push_back({"save without the first of three",
                         cat(3),
                         joined({to_catalogue, remove_command, {"key Enter"}, save_and_leave}),
                         {"lesson.sav"},
                         true});
    scenarios.push_back({"save the last lesson's removal",
                         cat(1),
                         joined({to_catalogue, remove_command, {"key Enter"}, save_and_leave}),
                         {"lesson.sav"},
                         true});
    scenarios.push_back({"save a new catalogue",
                         {{"one.hdr", " 0 "}, {"one.bdy", ""}},
                         joined({to_catalogue, add_command, typed("hf"), typed("one"), save_and_leave}),
                         {"lesson.sav"},
                         true});
    int kills = 0;
    for (const scenario& s : scenarios) {
        int k = kill_everywhere(s);
        EXPECT_GE(k, s.watched.size() == 2 ? 8 : 4) << s.what;
        kills += k;
    }
    EXPECT_GE(kills, 100);
    std::printf("%d kill points\n", kills);
}

} // namespace
