// tune-tool: checks the tune sources and writes the intro tune file and the
// anthem file.
//
//   tune-tool SOURCE_DIR OUTPUT_DIR   write OUTPUT_DIR/intro.dat and OUTPUT_DIR/anthems.dat
//   tune-tool --report SOURCE_DIR     playing time of every tune and of every source line
//   tune-tool --table SOURCE_DIR      the anthem table of the data README

#include "tools/common/tool_files.h"
#include "tools/music/abc_tune.h"
#include "tools/music/tune_files.h"
#include "tools/music/tune_grammar.h"
#include "tools/music/tune_source.h"
#include "tools/music/tune_time.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* intro_source = "intro.tune";

// Source file of each anthem record, indexed by country number: a sourced
// transcription in ABC (.txt), of which the record takes the opening phrase,
// or, where no note-level source was found, a .tune file without a tune (an
// empty record: that country's entry sounds the bell).
struct anthem_source {
    const char* file;
    int bars = 0;      // the first bar (or the pickup before it) and this many more
    int notes = 0;     // for a transcription without bar lines: this many notes
    int transpose = 0; // semitones, for a source written in another octave
};
constexpr anthem_source anthem_sources[tunes::record_count + 1] = {
    {nullptr},
    {"anthem01-mauritania.tune"},
    {"anthem02-morocco.tune"},
    {"anthem03-algeria.txt", 0, 46}, // the fanfare and the first lines, to the F of bar 12
    {"anthem04-tunisia.txt", 12},    // to the A that ends the third phrase (its source stops before the fourth ends)
    {"anthem05-libya.tune"},
    {"anthem06-egypt.txt", 0, 49}, // to the F that ends the first strain, in bar 17
    {"anthem07-sudan.tune"},
    {"anthem08-djibouti.txt", 0, 31}, // the eight-bar strain, to its closing G
    {"anthem09-somalia.tune"},
    {"anthem10-saudi-arabia.txt", 0, 46}, // to the long f that ends its second phrase
    {"anthem11-palestine.tune"},
    {"anthem12-lebanon.txt", 10},                 // to the A that ends the third phrase
    {"anthem13-syria.txt", 8},                    // to the A that ends the second phrase
    {"anthem14-jordan.txt", 5},                   // six bars, to the F that closes the first strain
    {"anthem15-iraq.txt", 11},                    // to the long G of bar 11 that ends the second phrase
    {"anthem16-kuwait.txt", 15},                  // the whole melody of its source
    {"anthem17-bahrain.txt", 0, 48, -12},         // the first strain and its closing B-flat, an octave below the source
    {"anthem18-qatar.txt", 0, 39},                // to the E-flat that ends the first strain
    {"anthem19-united-arab-emirates.txt", 0, 61}, // the whole transcription, to its closing A
    {"anthem20-oman.txt", 0, 56},                 // to the B-flat that opens bar 12 and ends the phrase
    {"anthem21-yemen.tune"},
};

// A sourced transcription as a tune source: its title, composer and the
// confidence its notes state, and its opening as one line.
bool read_transcription(const std::string& dir, const anthem_source& a, tunes::tune_source& source, std::string& error)
{
    std::string text;
    if (!tool::read_whole(dir + "/" + a.file, text)) {
        error = std::string("cannot read ") + a.file;
        return false;
    }
    tunes::abc_melody melody;
    if (!tunes::read_abc(text, melody, error)) {
        error = std::string(a.file) + ": " + error;
        return false;
    }
    source.file = a.file;
    source.name = melody.title;
    source.composer = melody.composer;
    std::size_t at = text.find("Confidence:");
    if (at == std::string::npos) {
        error = std::string(a.file) + ": no confidence stated";
        return false;
    }
    std::string confidence = text.substr(at + 12, text.find('\n', at) - at - 12);
    confidence = confidence.substr(0, confidence.find(". "));
    if (!confidence.empty() && confidence.back() == '.') confidence.pop_back();
    source.certainty = "transcribed from a source; its confidence: " + confidence;
    for (tunes::abc_note& n : melody.notes)
        if (n.pitch >= 0) n.pitch += a.transpose;
    source.lines = {tunes::opening_tune(melody, a.bars, a.notes)};
    return true;
}

// Reads the intro source and the 21 anthem sources; false after a message.
bool read_all(const std::string& dir, tunes::tune_source& intro, std::vector<tunes::tune_source>& anthems)
{
    std::string error;
    if (!tunes::read_tune_source(dir + "/" + intro_source, intro, error)) {
        std::fprintf(stderr, "tune-tool: %s\n", error.c_str());
        return false;
    }
    anthems.assign(tunes::record_count, {});
    for (int country = 1; country <= tunes::record_count; ++country) {
        const anthem_source& a = anthem_sources[country];
        std::string file = a.file;
        bool transcription = file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0;
        bool ok = transcription ? read_transcription(dir, a, anthems[country - 1], error)
                                : tunes::read_tune_source(dir + "/" + a.file, anthems[country - 1], error);
        if (!ok) {
            std::fprintf(stderr, "tune-tool: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

// A note token as a pitch name with its octave number (o2 a is A4, 440 Hz).
std::string pitch_name(std::string_view note, int octave)
{
    std::string name(1, static_cast<char>(note[0] - 'a' + 'A'));
    if (note.size() > 1) name += '#';
    return name + std::to_string(octave + 2);
}

// Prints the time of a tune and, line by line, the time and pitches of each
// source line, so that bars can be checked against one another.
void report(const tunes::tune_source& source)
{
    std::string tune = tunes::joined_tune(source);
    std::printf("%s: %s, %zu bytes, %.3f s\n", source.file.c_str(), source.name.c_str(), tune.size(),
                tunes::tune_duration_ms(tune) / 1000.0);
    tunes::play_clock clock;
    int octave = 0;
    for (const std::string& line : source.lines) {
        long before = clock.elapsed_ms;
        std::string pitches;
        for (std::string_view token : tunes::split_tokens(line)) {
            if (token.empty()) continue;
            tunes::advance_clock(clock, token);
            if (token[0] == 'o' && token.size() == 2)
                octave = token[1] - '0';
            else if (token[0] >= 'a' && token[0] <= 'g')
                pitches.append(" ").append(pitch_name(token, octave)); // no temporary: GCC 12 -Wrestrict
            else if (token[0] == 'p')
                pitches += " -";
        }
        std::printf("  %5ld ms |%s\n", clock.elapsed_ms - before, pitches.c_str());
    }
}

bool write_file(const std::string& path, const std::string& bytes)
{
    if (tool::write_whole(path, bytes)) return true;
    tool::cannot_write("tune-tool", path);
    return false;
}

int usage()
{
    return tool::usage("usage: tune-tool SOURCE_DIR OUTPUT_DIR\n"
                       "       tune-tool --report SOURCE_DIR\n"
                       "       tune-tool --table SOURCE_DIR\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return usage();
    std::string first = argv[1];
    std::string dir = first.rfind("--", 0) == 0 ? argv[2] : argv[1];
    tunes::tune_source intro;
    std::vector<tunes::tune_source> anthems;
    if (!read_all(dir, intro, anthems)) return 1;

    if (first == "--report") {
        report(intro);
        for (const tunes::tune_source& anthem : anthems) report(anthem);
        return 0;
    }
    if (first == "--table") {
        std::printf("| record | country's anthem | composer | how sure | time |\n|---|---|---|---|---|\n");
        for (int country = 1; country <= tunes::record_count; ++country) {
            const tunes::tune_source& anthem = anthems[country - 1];
            std::string tune = tunes::joined_tune(anthem);
            std::printf("| %d | %s | %s | %s | %.1f s |\n", country, anthem.name.c_str(), anthem.composer.c_str(),
                        anthem.certainty.c_str(), tunes::tune_duration_ms(tune) / 1000.0);
        }
        return 0;
    }
    if (first.rfind("--", 0) == 0) return usage();

    tunes::data_file intro_data = tunes::intro_file(tunes::joined_tune(intro));
    if (!intro_data.error.empty()) {
        return tool::fail("tune-tool", intro_data.error);
    }
    std::vector<std::string> anthem_tunes;
    for (const tunes::tune_source& anthem : anthems) anthem_tunes.push_back(tunes::joined_tune(anthem));
    tunes::data_file anthem_data = tunes::anthem_file(anthem_tunes);
    if (!anthem_data.error.empty()) {
        return tool::fail("tune-tool", anthem_data.error);
    }
    std::string out = argv[2];
    if (!write_file(out + "/intro.dat", intro_data.bytes) || !write_file(out + "/anthems.dat", anthem_data.bytes))
        return 1;
    return 0;
}
