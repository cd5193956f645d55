// The exchange of the two big fonts: "usedfont.dat", which every program
// reads, and the alternative "scndfont.dat". The files and their exchange
// are the platform's (platform/font_files.h); this is the menu's side.
#pragma once

#include <string>

#include "platform/font_files.h"

namespace tellora {

constexpr const char* used_font = pc::used_font_file;
constexpr const char* second_font = pc::second_font_file;
constexpr const char* parked_font = pc::parked_font_file;

// The three renames of the exchange where no atomic swap is offered.
inline constexpr const pc::font_rename (&exchange_steps)[3] = pc::font_exchange_renames;

// Whether a file holds a whole big font: its exact size, and every one of
// its images 13 x 21 pixels; `why` says what is wrong when it does not.
bool whole_big_font(const std::string& name, std::string* why);

// Settles the font files at start-up (every program settles a cut-off
// exchange in boot already), and makes a lone second font the used one.
void finish_font_exchange();

// Exchanges the two fonts; true when they were exchanged. A failure changes
// nothing and leaves its reason in `why`.
bool exchange_font_files(std::string* why = nullptr);

// Main menu row 2: exchanges the fonts and restarts the main program, which
// then draws with the other font. When the exchange fails the reason shows
// on the screen's console line and the menu goes on; so it does when the
// restart fails.
void swap_fonts();

} // namespace tellora
