#include "toolkit/tune.h"

#include <cmath>
#include <cstring>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "toolkit/input.h"
#include "toolkit/tune_timing.h"

namespace toolkit {

namespace {

using tune_timing::base_frequency;
using tune_timing::octave_base;

// Player state, kept from one tune to the next.
int note_length = 0;
int octave_exponent = 0;
int staccato = 0;
int remembered_frequency = 0;
int previous_staccato = 0;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of an l or p token and the characters it consumes.
int token_number(const char* t, int& consumed)
{
    int n = 0;
    if (is_digit(t[1])) {
        n = t[1] - '0';
        if (is_digit(t[2])) n = n * 10 + (t[2] - '0');
    }
    consumed = n < 10 ? 3 : 4;
    return n;
}

// Semitone of a note letter within the octave, or -1.
int semitone(char letter)
{
    switch (letter) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

} // namespace

double note_ms_exact(int length) { return tune_timing::note_ms_exact(length); }

int pause_length_ms(int n) { return static_cast<int>(tune_timing::pause_ms(n)); }

int play_note(const char* t)
{
    int s = semitone(t[0]);
    if (s < 0) return t[0] == ' ' ? 1 : 2; // not a note: passed over
    bool sharp = t[0] != 'b' && t[0] != 'e' && t[1] == '#';
    if (sharp) ++s;
    double multiplier = std::trunc(std::pow(octave_base, octave_exponent));
    int frequency = static_cast<int>(std::trunc(multiplier * base_frequency[s]));
    if (frequency != remembered_frequency || previous_staccato || staccato) pc::sound(static_cast<unsigned>(frequency));
    if (!staccato) {
        pc::delay(static_cast<unsigned>(tune_timing::legato_ms(note_length)));
    } else {
        pc::delay(static_cast<unsigned>(tune_timing::staccato_sounding_ms(note_length)));
        pc::nosound();
        pc::delay(static_cast<unsigned>(tune_timing::staccato_silent_ms(note_length)));
    }
    if (!staccato) remembered_frequency = frequency;
    previous_staccato = staccato;
    return sharp ? 3 : 2;
}

void play_tune(const char* tune, int play_mode)
{
    remembered_frequency = 0;
    // A cue throws away the keys typed while it plays: the platform keeps a
    // script's keys back meanwhile.
    const bool cue = play_mode == 0;
    if (cue) pc::discard_input_begin();
    int keep_key = play_mode == 2 ? 1 : 0;
    if (play_mode == 2) play_mode = 1;
    int len = static_cast<int>(std::strlen(tune));
    int pos = 0;
    // Every token consumes itself and the space after it; the last one
    // consumes the end of the string, so the loop ends at len + 1. A string
    // that breaks the grammar never leads past its end.
    while (pos <= len) {
        if ((pc::kbhit() || mouse_poll()) && play_mode != 0) break;
        const char* t = tune + pos;
        int consumed;
        switch (t[0]) {
        case '\0': consumed = 1; break;
        case 'l': note_length = token_number(t, consumed); break;
        case 'm':
            if (t[1] == 'l') staccato = 0;
            if (t[1] == 's') staccato = 1;
            consumed = t[1] ? 3 : 2;
            break;
        case 'o':
            if (is_digit(t[1])) octave_exponent = (t[1] - '0') + 2;
            consumed = t[1] ? 3 : 2;
            break;
        case 'p': {
            int n = token_number(t, consumed);
            pc::nosound();
            pc::delay(static_cast<unsigned>(pause_length_ms(n)));
            remembered_frequency = 0;
            break;
        }
        default: consumed = play_note(t); break;
        }
        pos += consumed;
    }
    pc::nosound();
    if (!keep_key) flush_keys();
    if (cue) pc::discard_input_end();
}

void tune_ok() { play_tune("ml o5 l32 a b c d e d a c", 0); }
void tune_back() { play_tune("ml o5 l32 f c d a b c d f", 0); }
void tune_help() { play_tune("ml l20 o5 a b d a c d f", 0); }
void tune_right() { play_tune("ml o5 l32 a b d c g f b c d e f", 0); }
void tune_wrong() { play_tune("ml o1 l2 c", 0); }

} // namespace toolkit
