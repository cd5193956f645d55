// The lesson catalogue: the list of added lessons that the history module
// shows, each a title in layout text and a base file name.
#pragma once

#include <string>
#include <string_view>

#include "lessonedit/state.h"

namespace lessonedit {

extern const char* const catalogue_file;

// Loads the catalogue into memory (its format is in lessonfiles/); a missing
// file is an empty catalogue. Entries that cannot be read, or whose name
// breaks the name rule, are left out, and the screen says which and why.
void load_catalogue();
// False when the loaded catalogue was not read whole: saving would then
// drop what was left out.
extern bool catalogue_whole;
// Writes the catalogue; over one not read whole only when the author says
// so (false when not saved).
bool save_catalogue();

// Loads the catalogue, shows it and serves its command bar until the author
// leaves; only the save command writes the file.
void catalogue_editor();

} // namespace lessonedit
