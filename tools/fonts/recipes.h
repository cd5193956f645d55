// The four font files of the installation and how each one is made.
#pragma once

#include "tools/fonts/forms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

struct font_recipe {
    const char* file;               // name of the font file in the data directory
    const char* typeface;           // typeface file, relative to the font directory
    double pixel_size;              // em size in pixels
    cell_recipe cell;               // cell size, baseline, threshold, squeeze
    std::size_t slot_words;         // words per image slot
    std::size_t total_words;        // words in the file
    bool connector;                 // an image in the slot after the first 204 forms, for 'J'
    bool digits;                    // ten digit images instead of the letter forms
    const char* touchups;           // touch-up file, relative to the touch-up directory
    const char* fallback = nullptr; // typeface for the characters `typeface` lacks, or null
};

// Where the Debian font packages put their files.
inline constexpr const char* default_font_dir = "/usr/share/fonts/truetype";

extern const font_recipe font_recipes[4];

// The recipe for a font file name, or null.
const font_recipe* find_recipe(const std::string& file);

// One rendered form and what rendering it did.
struct built_form {
    int glyph_index, form;
    form_report report;
};

// Renders a font file into words. A form whose character the typeface lacks
// is rendered from the fallback typeface, at the same size. Returns false
// with a message when a typeface is missing or lacks a character that has no
// fallback, a touch-up is bad or an image does not fit its slot.
bool build_font(const font_recipe& recipe, const std::string& font_dir, const std::string& touchup_dir,
                std::vector<std::uint16_t>& words, std::string& error, std::vector<built_form>* reports = nullptr);

} // namespace fonts
