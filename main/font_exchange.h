// The exchange of the two big fonts: "usedfont.dat", which every program
// reads, and the alternative "scndfont.dat".
#pragma once

namespace tellora {

constexpr const char* used_font = "usedfont.dat";
constexpr const char* second_font = "scndfont.dat";
constexpr const char* parked_font = "tempfile.dat";

// One rename of the exchange.
struct rename_step {
    const char* from;
    const char* to;
};

// The exchange, in order. Each rename is atomic and never replaces a file,
// so after any of them the files on disk tell how far it got.
constexpr rename_step exchange_steps[3] = {
    {used_font, parked_font},
    {second_font, used_font},
    {parked_font, second_font},
};

// Settles the font files at start-up: an exchange that was cut off after its
// first or second rename is finished, and a lone font becomes the used one,
// so that no font is ever lost and "usedfont.dat" exists whenever a font
// does.
void finish_font_exchange();

// Exchanges the two fonts when both exist (and nothing else holds the
// parking name); true when they were exchanged.
bool exchange_font_files();

// Main menu row 2: exchanges the fonts and restarts the main program, which
// then draws with the other font. When the restart fails the menu goes on.
void swap_fonts();

} // namespace tellora
