// The source form of a lesson: UTF-8 Arabic text, one page after another.
//
//   # a comment line
//   = TITLE                the first line of a page
//   a paragraph ...        wrapped into lines of at most 30 characters
//   ~                      an empty line
//
// Each source line is a paragraph: it starts a new line of the page and is
// broken at spaces into as many lines as it needs. Blank source lines only
// separate paragraphs for the reader. A full stop or colon is set off from
// the word before it by a space, as the suite's own texts write it, because
// draw_text would join a letter to the mark after it; a full stop or colon
// never starts a line, and the eras "هـ" and "م" stay with their year.
// A no-break space (U+00A0) in place of a space joins the two words beside
// it: the page shows a space there but never breaks the line there, so that
// a name ("عبد الله") or a date ("سنة 622 م") stays on one line. A joined
// run longer than a line is refused.
#pragma once

#include "tools/lessons/lesson_page.h"

#include <string>
#include <string_view>
#include <vector>

namespace lessons {

struct compiled {
    std::vector<page> pages;
    std::vector<note> warnings; // letters replaced by their nearest letter
    std::vector<note> errors;   // anything that refuses the source
};

// Compiles a source. When errors is not empty, pages must not be used.
compiled compile_source(std::string_view source);

// Converts one paragraph of UTF-8 to layout text without breaking it: the
// substitutions and the spacing of full stops and colons of compile_source
// (a no-break space becomes a space).
// Returns false with the reason in `error`.
bool paragraph_layout(std::string_view utf8, std::string& out, std::vector<std::string>& warnings, std::string& error);

// Writes pages in the source form, one source line per line of a page, so
// that compiling the result gives the same pages. Bytes that are not in the
// letter table come out as U+FFFD and are counted in `unreadable`.
std::string page_source(const std::vector<page>& pages, int* unreadable = nullptr);

} // namespace lessons
