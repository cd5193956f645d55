// What the editor's tests share: lesson files written by hand, the editor
// started on them, and the keys that reach its screens.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/harness/suite.h"

namespace edittest {

// The catalogue file: count, then 20 title bytes and 13 name bytes each.
std::string catalogue(const std::vector<std::pair<std::string, std::string>>& lessons);
// A catalogue of n lessons, titled TITLE or TITLE and its number, named L0, L1, ...
std::vector<std::pair<std::string, std::string>> numbered_lessons(int n, const std::string& title, bool number_titles);
struct page {
    std::string title;
    int x, y;
    std::vector<std::string> lines; // as stored, placeholders included
};
// Header and body of a lesson, as the editor writes them.
std::string header(const std::vector<page>& pages);
std::string body(const std::vector<page>& pages);
// A 31-byte record holding a text.
std::string record(const std::string& text);
extern const std::string end_record;
extern const std::string placeholder_record;

// The lesson's files for the harness: NAME.hdr and NAME.bdy.
void add_lesson_files(harness::options& o, const std::string& name, const std::vector<page>& pages);

// Starts the editor on a scratch copy of the data plus these files, and
// empty lessons (their header and body) of these names.
harness::options with_files(const std::vector<std::pair<std::string, std::string>>& files,
                            const std::vector<std::string>& empty_lessons = {});

std::string file(const harness::run& r, const std::string& name);
bool exists(const harness::run& r, const std::string& name);

// Keys that lead from the start menu to a screen.
extern const std::vector<std::string> to_catalogue;
extern const std::vector<std::string> to_add_page;
extern const std::vector<std::string> to_remove_page;
// Command bar: the keys of each command from a fresh bar.
extern const std::vector<std::string> add_command, remove_command, save_command, leave_command;

// Script lines that type a text and end it with a key.
std::vector<std::string> typed(const std::string& text, const std::string& end = "Enter");
using harness::joined;

// Sends commands in parts that the script ring holds, syncing after each.
bool steps(harness::run& r, const std::vector<std::string>& commands);

// Pixels of colour c in a rectangle of the visible page.
int pixels_of(const harness::run& r, int colour, int x1, int y1, int x2, int y2);

} // namespace edittest
