// What the main program's tests share: a directory of programs of their
// own, the cue tunes' journal lines, and readers of the screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/harness/harness.h"

namespace maintest {

using links = std::vector<std::pair<std::string, std::string>>;

// A scratch directory of programs: each entry links NAME to a built
// program, e.g. {"history", "suite-stub"}.
struct program_dir {
    explicit program_dir(const links& programs);
    ~program_dir();
    program_dir(const program_dir&) = delete;
    program_dir& operator=(const program_dir&) = delete;
    void remove(const std::string& name) const;
    harness::options options() const;
    std::string dir;
};

// Journal lines of the cue tunes.
extern const std::vector<std::string> tune_ok_events;
extern const std::vector<std::string> tune_back_events;
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts);

// The events journalled from index `from` on.
std::vector<std::string> events_from(const harness::run& r, std::size_t from);
bool has(const std::vector<std::string>& v, const std::string& s);
int count(const std::vector<std::string>& v, const std::string& s);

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
