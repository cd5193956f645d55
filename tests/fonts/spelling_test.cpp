// Every word a pupil reads on the suite's screens, in its question banks and
// in its lessons goes through Debian's Arabic dictionary (hunspell-ar): the
// dictionary knows it, or it is a name of spelling_names.txt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "tests/fonts/source_literals.h"
#include "tools/layout/layout_text.h"

namespace fs = std::filesystem;

namespace {

struct text {
    std::string where; // file:line
    std::string utf8;
};

std::vector<std::string> read_lines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The layout texts of the programs (each literal that carries an Arabic
// gloss), decoded; the question banks' questions and options; the lessons'
// titles and paragraphs.
std::vector<text> screen_texts()
{
    std::vector<text> texts;
    for (const source_literals::source_line& l : source_literals::program_sources(TELLORA_SOURCE_ROOT)) {
        if (l.literals.empty() || !source_literals::has_arabic(l.comment)) continue;
        std::string arabic;
        if (layout::from_layout(l.literals.front(), arabic))
            texts.push_back({l.file + ":" + std::to_string(l.number), arabic});
    }
    for (const char* kind : {"banks", "lessons"})
        for (const auto& e : fs::directory_iterator(fs::path(TELLORA_DATA_DIR) / kind)) {
            if (e.path().extension() != ".txt") continue;
            std::vector<std::string> lines = read_lines(e.path());
            for (std::size_t n = 0; n < lines.size(); ++n) {
                const std::string& line = lines[n];
                std::string where = fs::relative(e.path(), TELLORA_DATA_DIR).string() + ":" + std::to_string(n + 1);
                bool shown = std::string(kind) == "banks"
                                 ? line.size() > 2 && (line[0] == '?' || line[0] == '*' || line[0] == '-')
                                 : !line.empty() && line[0] != '#';
                if (shown)
                    texts.push_back({where, line.substr(line[0] == '=' || std::string(kind) == "banks" ? 1 : 0)});
            }
        }
    return texts;
}

// The Arabic words of a text: runs of the letters hamza to yeh, with the
// tatweel that stretches a menu word and any vowel mark left out.
std::vector<std::string> words_of(const std::string& s)
{
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0, next = 0; i < s.size(); i = next) {
        char32_t c = pc::next_code_point(s, next);
        if (c == 0x640 || (c >= 0x64B && c <= 0x652)) continue;
        if (c >= 0x621 && c <= 0x64A) {
            word += s.substr(i, next - i);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

const std::string yeh = "\u064A", alef_maksura = "\u0649";

bool ends_with(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The words hunspell does not know, of those given.
std::set<std::string> unknown_words(const std::set<std::string>& words)
{
    // Named for this process: the suites of other checkouts on the machine
    // may ask at the same time.
    fs::path input = fs::path(testing::TempDir()) / ("spelling_words-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(input);
        for (const std::string& w : words) out << w << '\n';
    }
    std::string command = "hunspell -d ar -i utf-8 -l < '" + input.string() + "' 2>&1";
    std::set<std::string> unknown;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"(hunspell could not be started)"};
    char buffer[512];
    std::string output;
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    fs::remove(input);
    if (status != 0) return {"(hunspell failed: " + output + ")"};
    std::istringstream lines(output);
    for (std::string w; std::getline(lines, w);)
        if (!w.empty()) unknown.insert(w);
    return unknown;
}

std::set<std::string> allowed_names()
{
    std::set<std::string> names;
    for (const std::string& line : read_lines(fs::path(TELLORA_TEST_DIR) / "spelling_names.txt")) {
        std::string word = line.substr(0, line.find_first_of(" #"));
        if (!word.empty()) names.insert(word);
    }
    return names;
}

// The word without a leading conjunction or preposition of one letter.
std::string without_prefix(const std::string& word)
{
    for (const char* prefix : {"\u0648", "\u0641", "\u0628"})
        if (word.rfind(prefix, 0) == 0 && word.size() > 6) return word.substr(std::string(prefix).size());
    return word;
}

TEST(Spelling, TheDictionaryKnowsEveryWordButTheNames)
{
    std::map<std::string, std::string> first_seen; // word -> where
    for (const text& t : screen_texts())
        for (const std::string& w : words_of(t.utf8)) first_seen.emplace(w, t.where);
    ASSERT_GT(first_seen.size(), 1500u) << "the texts were not found";

    std::set<std::string> asked;
    for (const auto& [w, where] : first_seen) asked.insert(w);
    std::set<std::string> unknown = unknown_words(asked);
    ASSERT_TRUE(unknown.empty() || unknown.begin()->front() != '(') << *unknown.begin();
    ASSERT_LT(unknown.size(), asked.size()) << "the dictionary knows no word: is hunspell-ar installed?";

    std::set<std::string> names = allowed_names(), names_used;
    for (const auto& [w, where] : first_seen) {
        if (!unknown.count(w)) continue;
        std::string name = names.count(w) ? w : without_prefix(w);
        if (names.count(name)) {
            names_used.insert(name);
            continue;
        }
        ADD_FAILURE() << where << ": \"" << w << "\" is not in the dictionary nor among the names";
    }
    // The list holds only names that some text needs.
    for (const std::string& n : names)
        EXPECT_TRUE(names_used.count(n)) << "spelling_names.txt: \"" << n << "\" is not needed";
}

// The list of words that end in alef maksura (alef_maksura_words.txt).
struct maksura_words {
    std::set<std::string> words;
    std::vector<std::string> phrases; // where a listed word is another word, written with yeh
    std::set<std::string> whole_texts;
};

maksura_words read_maksura_words()
{
    maksura_words out;
    for (const std::string& line : read_lines(fs::path(TELLORA_TEST_DIR) / "alef_maksura_words.txt")) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("~ ", 0) == 0)
            out.phrases.push_back(line.substr(2));
        else if (line.rfind("= ", 0) == 0)
            out.whole_texts.insert(line.substr(2));
        else
            out.words.insert(line);
    }
    return out;
}

// The words of a text that write a listed word with a final yeh, as
// written.
std::vector<std::string> written_with_yeh(const maksura_words& list, const std::string& utf8)
{
    // A lesson's no-break space (U+00A0) joins words as a space does.
    std::string s;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (utf8.compare(i, 2, "\u00A0") == 0) {
            s += ' ';
            ++i;
        } else {
            s += utf8[i];
        }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    if (list.whole_texts.count(s)) return {};
    for (const std::string& p : list.phrases)
        for (std::size_t at = s.find(p); at != std::string::npos; at = s.find(p, at))
            s.replace(at, p.size(), std::string(p.size(), ' '));
    std::vector<std::string> found;
    for (const std::string& w : words_of(s)) {
        if (!ends_with(w, yeh)) continue;
        std::string as_maksura = w.substr(0, w.size() - yeh.size()) + alef_maksura;
        bool listed = list.words.count(as_maksura) != 0;
        for (const char* conjunction : {"\u0648", "\u0641"})
            listed |= as_maksura.rfind(conjunction, 0) == 0 &&
                      list.words.count(as_maksura.substr(std::string(conjunction).size())) != 0;
        if (listed) found.push_back(w);
    }
    return found;
}

// Every text of the suite in Unicode: the screens, banks and lessons, the
// glosses beside the layout texts of the code, the converter's table of
// layout texts and the web page's own texts.
std::vector<text> suite_texts()
{
    std::vector<text> texts = screen_texts();
    for (const source_literals::source_line& l : source_literals::program_sources(TELLORA_SOURCE_ROOT))
        if (source_literals::has_arabic(l.comment))
            texts.push_back({l.file + ":" + std::to_string(l.number), l.comment});
    std::vector<std::string> table = read_lines(fs::path(TELLORA_TEST_DIR) / "layout_texts.tsv");
    for (std::size_t n = 0; n < table.size(); ++n)
        if (std::size_t tab = table[n].find('\t'); tab != std::string::npos && table[n][0] != '#')
            texts.push_back({"layout_texts.tsv:" + std::to_string(n + 1), table[n].substr(tab + 1)});
    std::vector<fs::path> pages = {fs::path(TELLORA_SOURCE_ROOT) / "web" / "index.html"};
    for (const auto& e : fs::directory_iterator(fs::path(TELLORA_SOURCE_ROOT) / "web" / "js"))
        if (e.path().extension() == ".js") pages.push_back(e.path());
    for (const fs::path& page : pages) {
        std::vector<std::string> lines = read_lines(page);
        std::string name = fs::relative(page, TELLORA_SOURCE_ROOT).string();
        for (std::size_t n = 0; n < lines.size(); ++n)
            if (source_literals::has_arabic(lines[n])) texts.push_back({name + ":" + std::to_string(n + 1), lines[n]});
    }
    return texts;
}

TEST(AlefMaksura, TheCheckFindsAListedWordWrittenWithYeh)
{
    const maksura_words list = read_maksura_words();
    struct {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"\u0630\u0647\u0628 \u0625\u0644\u064A \u0627\u0644\u0645\u062F\u064A\u0646\u0629",
         {"\u0625\u0644\u064A"}}, // ذهب إلي المدينة
        {"\u0630\u0647\u0628 \u0625\u0644\u0649 \u0627\u0644\u0645\u062F\u064A\u0646\u0629", {}}, // ذهب إلى المدينة
        {"\u0641\u0627\u0644\u062A\u0642\u064A \u0628\u062C\u064A\u0634",
         {"\u0641\u0627\u0644\u062A\u0642\u064A"}},                                          // فالتقي بجيش
        {"\u0639\u0644\u064A \u0628\u0646 \u0623\u0628\u064A \u0637\u0627\u0644\u0628", {}}, // علي بن أبي طالب
        // اتفقوا علي قتل علي ومعاوية: the preposition, then the name
        {"\u0627\u062A\u0641\u0642\u0648\u0627 \u0639\u0644\u064A \u0642\u062A\u0644 \u0639\u0644\u064A "
         "\u0648\u0645\u0639\u0627\u0648\u064A\u0629",
         {"\u0639\u0644\u064A"}},
        {"\u062A\u0648\u0644\u064A \u0627\u0644\u062E\u0644\u0627\u0641\u0629", {}}, // تولي الخلافة, a title
        {"\u062A\u0648\u0644\u064A \u0627\u0644\u062E\u0644\u0627\u0641\u0629 \u0633\u0646\u0629",
         {"\u062A\u0648\u0644\u064A"}},                      // تولي الخلافة سنة
        {"\u0641\u064A \u0627\u0644\u0646\u0628\u064A", {}}, // في النبي: words that end in yeh
        {"\u0623\u0641\u0631\u064A\u0642\u064A\u0627 \u0627\u0644\u0648\u0633\u0637\u0640\u064A",
         {"\u0627\u0644\u0648\u0633\u0637\u064A"}}, // أفريقيا الوسطـي, drawn out
    };
    for (const auto& c : cases) EXPECT_EQ(written_with_yeh(list, c.text), c.found) << c.text;
}

TEST(AlefMaksura, NoTextOfTheSuiteWritesOneWithYeh)
{
    const maksura_words list = read_maksura_words();
    ASSERT_FALSE(list.words.empty()) << "alef_maksura_words.txt was not found";
    std::vector<text> texts = suite_texts();
    ASSERT_GT(texts.size(), 500u) << "the texts were not found";
    for (const text& t : texts)
        for (const std::string& w : written_with_yeh(list, t.utf8))
            ADD_FAILURE() << t.where << ": \"" << w << "\" ends in alef maksura (" << t.utf8 << ")";
}

} // namespace
