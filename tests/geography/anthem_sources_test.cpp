// The anthems taken from sourced transcriptions: each record, played from
// the country menu, sounds the pitches of its source's first bars.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "tests/geography/landex_screens.h"
#include "toolkit/tune_timing.h"

using namespace landex_test;

namespace {

// Semitones from C0 of a pitch written as in the sources' token lists:
// a letter, an optional 'b' or '#', an octave number ("Eb4", "C#5").
int token_pitch(const std::string& t)
{
    static const std::map<char, int> letter = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    int p = letter.at(t[0]);
    std::size_t i = 1;
    if (t[i] == 'b')
        --p, ++i;
    else if (t[i] == '#')
        ++p, ++i;
    return p + 12 * std::stoi(t.substr(i));
}

// The pitches a source lists note by note before its ABC: "ORIGINAL TOKENS"
// (NAME/BEATS, rests "r/...") or "ORIGINAL DATA (Hz/ms)" (frequencies, to
// the nearest equal-tempered note).
std::vector<int> source_pitches(const std::string& text)
{
    std::vector<int> out;
    std::size_t at = text.find("ORIGINAL ");
    if (at == std::string::npos) return out;
    std::size_t from = text.find('\n', at) + 1, to = text.find("\n\n", from);
    std::istringstream in(text.substr(from, to - from));
    std::string token;
    while (in >> token) {
        std::string head = token.substr(0, token.find('/'));
        if (head == "r" || head == "...") continue;
        if (std::isdigit(static_cast<unsigned char>(head[0])))
            out.push_back(static_cast<int>(std::lround(57 + 12 * std::log2(std::stod(head) / 440.0))));
        else
            out.push_back(token_pitch(head));
    }
    return out;
}

// The pitches of a list of "HZ MS" lines ('#' lines are comments).
std::vector<int> pair_pitches(const std::string& text)
{
    std::vector<int> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        out.push_back(static_cast<int>(std::lround(57 + 12 * std::log2(std::stod(line) / 440.0))));
    }
    return out;
}

// The player's frequency of each pitch it can sound, back to the pitch.
std::map<unsigned, int> player_pitches()
{
    std::map<unsigned, int> out;
    for (int exponent = 2; exponent <= 9; ++exponent)
        for (int k = 0; k < 12; ++k)
            out[static_cast<unsigned>(static_cast<long>(std::pow(tune_timing::octave_base, exponent)) *
                                      tune_timing::base_frequency[k])] = 12 * exponent + k;
    return out;
}

// The pitches the anthem of country c sounds, from the journal of a run.
std::vector<int> played_pitches(int c)
{
    harness::run r("landex", {}, landex_options());
    std::vector<std::string> keys = {"key Enter", "wait 1000"};
    for (const std::string& k : choose_country(c)) keys.push_back(k);
    EXPECT_TRUE(r.step(keys));
    std::size_t mark = r.events().size();
    EXPECT_TRUE(r.step({"key Up", "key Enter", "wait 40000"}));
    std::vector<std::string> events = events_from(r, mark);
    // After the confirmation tune (eight notes and its nosound).
    std::size_t i = 0;
    for (int quiet = 0; i < events.size() && quiet < 1; ++i) quiet += events[i] == "nosound";
    static const std::map<unsigned, int> pitch_of = player_pitches();
    std::vector<int> out;
    for (; i < events.size(); ++i)
        if (events[i].rfind("sound ", 0) == 0) out.push_back(pitch_of.at(std::stoul(events[i].substr(6))));
    return out;
}

TEST(AnthemSources, EachRecordPlaysThePitchesOfItsSourcesFirstBars)
{
    struct row {
        int country;
        const char* source;
        std::size_t notes; // the record plays these first notes of its source, to the end of a phrase
        int transpose = 0; // semitones from the source's register to the record's
    } rows[] = {
        {3, "anthem03-algeria.txt", 46},
        {4, "anthem04-tunisia.txt", 36},
        {6, "anthem06-egypt.txt", 48},
        {8, "anthem08-djibouti.txt", 31},
        {10, "anthem10-saudi-arabia-pairs.txt", 46},
        {12, "anthem12-lebanon.txt", 50},
        {13, "anthem13-syria.txt", 45},
        {14, "anthem14-jordan.txt", 15},
        {15, "anthem15-iraq.txt", 23},
        {16, "anthem16-kuwait.txt", 57},
        {17, "anthem17-bahrain.txt", 47, -12},
        {18, "anthem18-qatar.txt", 35},
        {19, "anthem19-united-arab-emirates.txt", 59},
        {20, "anthem20-oman.txt", 51},
    };
    for (const row& w : rows) {
        std::string text = harness::read_file(std::string(TUNE_SOURCES) + "/" + w.source);
        std::vector<int> source =
            std::string(w.source).find("-pairs") != std::string::npos ? pair_pitches(text) : source_pitches(text);
        for (int& pitch : source) pitch += w.transpose;
        std::vector<int> played = played_pitches(w.country);
        ASSERT_EQ(played.size(), w.notes) << w.source;
        // A source's own note list may stop a few notes before the record.
        std::size_t n = std::min(source.size(), w.notes);
        ASSERT_GE(n + 5, w.notes) << w.source;
        EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + static_cast<long>(n)),
                  std::vector<int>(source.begin(), source.begin() + static_cast<long>(n)))
            << w.source;
    }
}

} // namespace
