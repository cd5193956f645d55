#!/bin/sh
# Makes the intro's spoken greeting "speech.dat": the Arabic text of
# greeting.txt read by espeak-ng's Arabic voice, the silence at both ends cut
# off, normalised to 0.5 dB below full scale, and stored as headerless 8-bit
# unsigned mono samples (0x80 = silence) at the rate the speech player gives
# rate value 160 on the PC speaker: 1193182 timer ticks per second / 94 ticks
# per sample = 12693.4255 samples per second.
#
#   make_speech.sh OUTPUT [KEEP_DIR]
#
# With KEEP_DIR the intermediate files stay there: voice.wav (espeak-ng's own
# output), trimmed.wav (cut and faded, at espeak-ng's rate) and listen.wav
# (the finished samples as a WAV file at 12693 Hz, for listening).
#
# The text carries its vowel marks: without them the voice drops the short
# vowels.
set -eu

output=$1
keep=${2:-}
here=$(dirname "$0")
rate=12693.4255319
limit=19000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

espeak-ng -v ar -s 160 -f "$here/greeting.txt" -w "$work/voice.wav"
# Cut what is quieter than 0.5 % of full scale at either end; a 5 ms fade in
# and a 20 ms fade out make the samples start and end on silence.
# (The fade needs the length of the cut sound, hence a run of its own.)
sox -D "$work/voice.wav" "$work/cut.wav" \
    highpass 60 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
sox -D "$work/cut.wav" "$work/trimmed.wav" fade h 0.005 -0 0.02
sox -D "$work/trimmed.wav" -t raw -e unsigned-integer -b 8 -c 1 "$work/speech.dat" \
    rate -v "$rate" norm -0.5

size=$(wc -c < "$work/speech.dat")
if [ "$size" -gt "$limit" ]; then
    echo "make_speech.sh: $size bytes, more than the $limit the player loads" >&2
    exit 1
fi

if [ -n "$keep" ]; then
    cp "$work/voice.wav" "$work/trimmed.wav" "$keep/"
    sox -t raw -r 12693 -e unsigned-integer -b 8 -c 1 "$work/speech.dat" "$keep/listen.wav"
fi
cp "$work/speech.dat" "$output"
