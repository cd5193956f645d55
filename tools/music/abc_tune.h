// Melodies written in ABC notation (the subset of the anthem transcriptions:
// one voice, a key, a unit length, a tempo, notes with accidentals, octave
// marks and whole-number lengths, rests, ties, triplets and bar lines),
// turned into tune strings of the speaker player.
#pragma once

#include <string>
#include <vector>

namespace tunes {

struct abc_note {
    int pitch;       // semitones from C0 (C4, middle C, is 48); -1 for a rest
    double quarters; // length in quarter notes
    int bar;         // 0 for a pickup before the first bar line
};

struct abc_melody {
    std::string title, composer;
    double quarter_per_minute = 120; // Q: a note of any length per minute, in quarters
    std::vector<abc_note> notes;     // ties already joined
};

// Reads the ABC part of a text: from its "X:" line to the end. False with the
// reason in error on anything outside the subset.
bool read_abc(const std::string& text, abc_melody& melody, std::string& error);

// How many notes of the melody its opening takes: its first `notes` notes
// (bars 0), or the notes of its pickup and first `bars` bars. A melody that
// begins with a pickup begins each phrase with one, so the last bar taken
// ends with the pickup of the next phrase: the notes that start within the
// pickup's length of that bar's end are left out, and so are the rests then
// at the end, so that the opening ends where its phrase ends.
std::size_t opening_length(const abc_melody& melody, int bars, int notes);

// The opening of a melody (opening_length) as a tune string. Legato at the
// melody's tempo as near as the player's lengths allow (one to three of them
// a note, of one pitch), the rounding carried from note to note so that the
// time does not drift; a note that repeats the one before is set apart by the
// shortest pause.
std::string opening_tune(const abc_melody& melody, int bars, int notes);

} // namespace tunes
