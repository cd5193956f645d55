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

// The letter table has no alef maksura: a final yeh may stand for one.
std::vector<std::string> spellings(const std::string& word)
{
    std::vector<std::string> out{word};
    if (ends_with(word, yeh)) out.push_back(word.substr(0, word.size() - yeh.size()) + alef_maksura);
    return out;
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
    for (const auto& [w, where] : first_seen)
        for (const std::string& s : spellings(w)) asked.insert(s);
    std::set<std::string> unknown = unknown_words(asked);
    ASSERT_TRUE(unknown.empty() || unknown.begin()->front() != '(') << *unknown.begin();
    ASSERT_LT(unknown.size(), asked.size()) << "the dictionary knows no word: is hunspell-ar installed?";

    std::set<std::string> names = allowed_names(), names_used;
    for (const auto& [w, where] : first_seen) {
        bool known = false;
        for (const std::string& s : spellings(w)) known |= !unknown.count(s);
        if (known) continue;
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

} // namespace
