// The lesson catalogue: the list of added lessons that the history module
// shows, each a title in layout text and a base file name.
#pragma once

#include <string>
#include <string_view>

#include "lessonedit/state.h"

namespace lessonedit {

extern const char* const catalogue_file;

// The catalogue's file: the count as a decimal number, then per lesson its
// 20 title bytes and 13 name bytes, raw. Reading keeps at most 12 lessons
// and no more than the records present.
lesson_catalogue parse_catalogue(std::string_view bytes);
std::string catalogue_bytes(const lesson_catalogue& c);

// Loads the catalogue into memory; a missing file is an empty catalogue.
void load_catalogue();
void save_catalogue();

// Loads the catalogue, shows it and serves its command bar until the author
// leaves; only the save command writes the file.
void catalogue_editor();

} // namespace lessonedit
