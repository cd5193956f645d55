// What the main program's tests share besides the harness: readers of the
// screen and of the data directory.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/harness/suite.h"

namespace maintest {

using harness::count;
using harness::events_from;
using harness::has;
using harness::joined;
using harness::program_dir;
using harness::tune_back_events;
using harness::tune_ok_events;
using links = harness::program_dir::links;

// The main menu's box is on the screen.
bool main_menu_shown(const harness::run& r);
// The exit menu's box is on the screen.
bool exit_menu_shown(const harness::run& r);
// Row `row` of the main menu / exit menu is the inverted one.
bool main_row_inverted(const harness::run& r, int row);
bool exit_row_inverted(const harness::run& r, int row);

// The first title-line step from `from` to 116 whose window page 0 shows,
// comparing rows y0..y1 of the window only; 0 when none matches. (Two
// steps can show the same picture: a name stands twice in the titles.)
int window_step(const harness::run& r, int y0 = 0, int y1 = 50, int from = 1);

// Contents of a file of the run's data directory, and of the shipped data.
std::string data_file(const harness::run& r, const std::string& name);
std::string shipped(const std::string& name);

} // namespace maintest
