#include "tools/music/abc_tune.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "tools/music/tune_time.h"

namespace tunes {
namespace {

constexpr int letter_semitone[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g

// Sharps (+1) and flats (-1) of a major key by letter a..g.
bool key_signature(const std::string& key, int (&alter)[7])
{
    static const std::map<std::string, int> fifths = {{"C", 0},  {"G", 1},   {"D", 2},   {"A", 3},  {"E", 4},
                                                      {"F", -1}, {"Bb", -2}, {"Eb", -3}, {"Ab", -4}};
    auto it = fifths.find(key);
    if (it == fifths.end()) return false;
    for (int& a : alter) a = 0;
    const char* sharps = "fcgdaeb";
    const char* flats = "beadgcf";
    for (int i = 0; i < it->second; ++i) alter[sharps[i] - 'a'] = 1;
    for (int i = 0; i < -it->second; ++i) alter[flats[i] - 'a'] = -1;
    return true;
}

std::string field(const std::string& line, char name)
{
    if (line.size() < 2 || line[0] != name || line[1] != ':') return {};
    std::size_t start = line.find_first_not_of(' ', 2);
    return start == std::string::npos ? std::string() : line.substr(start);
}

} // namespace

bool read_abc(const std::string& text, abc_melody& melody, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    bool started = false, in_body = false;
    double unit = 0.25; // in quarters: L:1/16
    int alter[7] = {};
    std::string body;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!started) {
            started = line.rfind("X:", 0) == 0;
            continue;
        }
        if (in_body) {
            body += line + " ";
            continue;
        }
        if (!field(line, 'T').empty())
            melody.title = field(line, 'T');
        else if (!field(line, 'C').empty())
            melody.composer = field(line, 'C');
        else if (!field(line, 'L').empty()) {
            int a = 0, b = 0;
            if (std::sscanf(field(line, 'L').c_str(), "%d/%d", &a, &b) != 2 || a <= 0 || b <= 0) {
                error = "unit length " + line;
                return false;
            }
            unit = 4.0 * a / b;
        } else if (!field(line, 'Q').empty()) {
            int a = 0, b = 0, q = 0;
            if (std::sscanf(field(line, 'Q').c_str(), "%d/%d=%d", &a, &b, &q) != 3 || a <= 0 || b <= 0 || q <= 0) {
                error = "tempo " + line;
                return false;
            }
            melody.quarter_per_minute = q * 4.0 * a / b; // Q:3/8=82 is 123 quarters a minute
        } else if (!field(line, 'K').empty()) {
            if (!key_signature(field(line, 'K'), alter)) {
                error = "key " + line;
                return false;
            }
            in_body = true; // the key ends the header
        }
    }
    if (!in_body) {
        error = "no ABC tune with a key";
        return false;
    }

    int bar = 0;
    int bar_alter[7];
    std::copy(std::begin(alter), std::end(alter), bar_alter);
    bool tie = false;
    int triplet_left = 0;
    std::size_t i = 0;
    while (i < body.size()) {
        char c = body[i];
        if (c == ' ') {
            ++i;
            continue;
        }
        if (c == '|') {
            ++bar;
            std::copy(std::begin(alter), std::end(alter), bar_alter);
            ++i;
            continue;
        }
        if (c == '(' && i + 1 < body.size() && body[i + 1] == '3') {
            triplet_left = 3;
            i += 2;
            continue;
        }
        if (c == '-') {
            tie = true;
            ++i;
            continue;
        }
        int accidental = 0;
        bool explicit_accidental = false;
        while (c == '^' || c == '_' || c == '=') {
            accidental += c == '^' ? 1 : c == '_' ? -1 : 0;
            explicit_accidental = true;
            c = body[++i];
        }
        int pitch = -1;
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == 'z') {
            ++i;
        } else if (letter >= 'a' && letter <= 'g') {
            int octave = std::islower(static_cast<unsigned char>(c)) ? 5 : 4;
            ++i;
            while (i < body.size() && (body[i] == '\'' || body[i] == ',')) octave += body[i++] == '\'' ? 1 : -1;
            int index = letter - 'a';
            if (explicit_accidental) bar_alter[index] = accidental;
            pitch = octave * 12 + letter_semitone[index] + bar_alter[index];
        } else {
            error = std::string("unknown sign '") + c + "'";
            return false;
        }
        int count = 0;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
            count = count * 10 + (body[i++] - '0');
        double length = unit * (count ? count : 1);
        if (triplet_left > 0) {
            length *= 2.0 / 3.0;
            --triplet_left;
        }
        if (tie && !melody.notes.empty() && melody.notes.back().pitch == pitch) {
            melody.notes.back().quarters += length;
        } else {
            melody.notes.push_back({pitch, length, bar});
        }
        tie = false;
    }
    return true;
}

std::size_t opening_length(const abc_melody& melody, int bars, int notes)
{
    const std::vector<abc_note>& all = melody.notes;
    if (bars <= 0) return std::min(all.size(), static_cast<std::size_t>(std::max(notes, 0)));
    double pickup = 0, bar_length = 0;
    std::size_t end = 0;
    for (const abc_note& n : all) {
        if (n.bar > bars) break;
        if (n.bar == 0) pickup += n.quarters;
        if (n.bar == 1) bar_length += n.quarters;
        ++end;
    }
    if (pickup > 0 && pickup < bar_length) {
        // The onsets of the last bar's notes, from its start.
        std::size_t first = end;
        while (first > 0 && all[first - 1].bar == bars) --first;
        double onset = 0;
        for (std::size_t i = first; i < end; ++i) {
            if (onset >= bar_length - pickup - 1e-9) {
                end = i;
                break;
            }
            onset += all[i].quarters;
        }
    }
    while (end > 0 && all[end - 1].pitch < 0) --end;
    return end;
}

std::string opening_tune(const abc_melody& melody, int bars, int notes)
{
    const double ms_per_quarter = 60000.0 / melody.quarter_per_minute;
    constexpr int separation = 99; // the shortest pause
    std::string tune = "ml";
    int octave = -1, length = -1;
    double due = 0;  // where the melody should be, in ms
    long played = 0; // where the tune is
    int previous = -1;
    const std::size_t length_taken = opening_length(melody, bars, notes);
    for (std::size_t i = 0; i < length_taken; ++i) {
        const abc_note& n = melody.notes[i];
        due += n.quarters * ms_per_quarter;
        if (n.pitch >= 0 && n.pitch == previous) {
            tune += " p" + std::to_string(separation);
            played += pause_ms(separation);
        }
        // The one, two or (for a long note that no two lengths come near) three
        // lengths that end the note nearest to where it is due.
        long want = std::lround(due) - played;
        int best1 = 0, best2 = 0, best3 = 0;
        long best_error = want < 0 ? -want : want;
        for (int a = 1; a <= 99; ++a) {
            long e1 = want - note_ms(a, false);
            if (std::labs(e1) < best_error) best_error = std::labs(e1), best1 = a, best2 = 0;
        }
        if (best_error * 20 > want) {
            for (int a = 1; a <= 99; ++a)
                for (int b = a; b <= 99; ++b) {
                    long e2 = want - note_ms(a, false) - note_ms(b, false);
                    if (std::labs(e2) < best_error) best_error = std::labs(e2), best1 = a, best2 = b;
                }
        }
        if (best_error > 20) {
            for (int a = 1; a <= 99; ++a)
                for (int b = a; b <= 99; ++b)
                    for (int c = b; c <= 99; ++c) {
                        long e3 = want - note_ms(a, false) - note_ms(b, false) - note_ms(c, false);
                        if (std::labs(e3) < best_error) best_error = std::labs(e3), best1 = a, best2 = b, best3 = c;
                    }
        }
        if (best1 == 0) continue; // a note too short for any length: left out
        std::string name;
        if (n.pitch >= 0) {
            int o = n.pitch / 12 - 2, s = n.pitch % 12;
            static const char* const names[12] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
            name = names[s];
            if (o != octave) {
                tune += " o" + std::to_string(o);
                octave = o;
            }
        }
        for (int part : {best1, best2, best3}) {
            if (part == 0) continue;
            if (n.pitch < 0) {
                tune += " p" + std::to_string(part);
                played += pause_ms(part);
                continue;
            }
            if (part != length) {
                tune += " l" + std::to_string(part);
                length = part;
            }
            tune += " " + name;
            played += note_ms(part, false);
        }
        previous = n.pitch;
    }
    return tune;
}

} // namespace tunes
