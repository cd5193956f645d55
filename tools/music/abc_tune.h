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

// The opening of a melody as a tune string: the notes of its pickup and
// first `bars` bars, or its first `notes` notes (bars 0). Legato at the
// melody's tempo as near as the player's lengths allow (one to three of them
// a note, of one pitch), the rounding carried from note to note so that the
// time does not drift; a note that repeats the one before is set apart by the
// shortest pause.
std::string opening_tune(const abc_melody& melody, int bars, int notes);

} // namespace tunes
