// The tune player: square-wave music on the speaker from tune strings.
#pragma once

namespace toolkit {

// Play modes: 0 plays through; 1 stops at a waiting key or pressed button
// and drops it; 2 stops likewise and leaves the key for the caller.
void play_tune(const char* tune, int play_mode);
// Sounds one note token; returns the characters consumed with its space.
int play_note(const char* token);

void tune_ok();
void tune_back();
void tune_help();
void tune_right();
void tune_wrong();

// Note and pause lengths in milliseconds, as the player waits them.
double note_ms_exact(int length);
int pause_length_ms(int n);

} // namespace toolkit
