// The page menu: adding a page to a lesson and removing one of its pages.
#pragma once

#include <string>

#include "lessonedit/lesson_files.h"

namespace lessonedit {

// Draws the page menu and runs the chosen task; a task whose lesson name
// was given up with Esc brings the page menu back.
void page_menu();
// Each false when the lesson name was given up.
bool add_page();
bool remove_page();

// Asks for the lesson's base name and reads its files; a lesson without a
// header file is a new one, without pages. False when Esc gave the name up.
struct opened_lesson {
    lesson l;
    std::string old_header, old_body;
    bool header_existed = false, body_existed = false;
};
bool open_page_files(opened_lesson& o, int prompt_x, int prompt_y, int field_x, int field_y);
// Reads the files of the lesson of this base name; false with the name of
// the file that cannot be read.
bool read_page_files(const std::string& base, opened_lesson& o, std::string& failed);

// Reads up to 16 lines of text into a page's record group, after its title
// record, and ends the group.
void type_page_text(std::string& group);
// Lets the author move a cross over the region map; returns its centre.
struct marker_point {
    int x, y;
};
marker_point place_marker();

// Draws the titles of the lesson's pages; returns their count.
int list_pages(const lesson& l);
// Rewrites both files of the lesson without page k (found by its title in
// the files as they are now, which `o` then holds).
void drop_page(opened_lesson& o, int k);

} // namespace lessonedit
