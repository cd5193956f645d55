// Helpers of the history module's end-to-end tests: starting the program
// with fixture lessons and reading its screens back.
#pragma once

#include <string>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/harness/suite.h"

namespace history_test {

// A body file of pages; each page a title and its lines.
struct page {
    std::string title;
    std::vector<std::string> lines;
};
std::string body_file(const std::vector<page>& pages);
// A body file of n pages; page k has `lines(k)` lines.
std::string numbered_body(int n, int lines_per_page);

// Options with fixture bodies for the seven built-in lessons (enough pages
// for each list; page k of lesson L is titled "L k") and any more files.
harness::options history_options();

// A catalogue and a header in the lesson editor's format.
std::string catalogue_file(const std::vector<std::pair<std::string, std::string>>& title_and_name);
std::string header_file(const std::vector<std::string>& titles, const std::vector<std::pair<int, int>>& markers);

using harness::count;
using harness::events_from;
using harness::has;
int count_prefix(const std::vector<std::string>& events, const std::string& prefix);

// Pixels of a rectangle on a page that have a colour.
int pixels_of(const harness::run& r, int page, int x1, int y1, int x2, int y2, int colour);
// A bar (x1, y1)-(x2, y2) is shown inverted: its corner pixel differs from
// the pixel the plain rows have there.
bool bar_inverted(const harness::run& r, int x1, int y1, int x2, int y2);

// Horse frame k of the committed "horse.img" is what the menu shows.
bool horse_frame_shown(const harness::run& r, int k);
// The band of hills, row by row (x 200 to 452, y 25 to 56).
std::vector<int> band(const harness::run& r);

// The main menu's entry 0 or 1 is highlighted.
bool menu_entry_inverted(const harness::run& r, int entry);
// The lessons screen is on show (its yellow heading band).
bool lessons_screen_shown(const harness::run& r);
// The side of the page on show: 0 box on the right, 1 on the left, -1 none.
int page_side(const harness::run& r);

// Presses the keys in turn, each followed by time for its tune and screen.
bool press(harness::run& r, const std::vector<std::string>& keys, int wait_ms = 800);
// The lessons screen, from the start of the program.
bool to_lessons(harness::run& r);
// Colour-15 pixels of a highlight bar at its left end (the inverted bar's
// corner is white where the plain row is black).
bool row_inverted(const harness::run& r, int x, int y);
// The text window's rows on the visible page (x s to s + 395, y 198 to 317).
std::vector<int> text_window(const harness::run& r, int side);

} // namespace history_test
