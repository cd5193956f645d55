// The editor's screen texts: layout text for the Arabic, plain strings for the
// Latin labels and the console messages.
#pragma once

namespace lessonedit {

// Start menu.
extern const char* const editor_title;
extern const char* const editor_entries[2];
extern const char* const pages_description[2];
extern const char* const catalogue_description[7];
extern const char* const footer_text;
extern const char* const footer_latin;

// Catalogue editor.
extern const char* const catalogue_title;
extern const char* const command_labels[4];
extern const char* const row_numbers[12];
extern const char* const full_message[2];
extern const char* const field_labels[2];
extern const char* const empty_message[2];
extern const char* const remove_prompt;
extern const char* const unsaved_question[2];
struct key_name {
    const char* text;
    int x, y;
};
extern const key_name unsaved_keys[2];

// Page menu and its two tasks.
extern const char* const page_entries[2];
extern const char* const add_page_description[7];
extern const char* const remove_page_description[4];
extern const char* const lesson_name_prompt;
extern const char* const page_title_prompt;
extern const char* const text_instructions[6];
extern const char* const text_latin[2];
extern const char* const marker_instructions[3];
extern const char* const marker_latin;
// A page title the lesson already has: each page of a lesson is known by
// its title.
extern const char* const title_taken_message[2];
extern const char* const lesson_full_message[2];
extern const char* const no_such_lesson;
extern const char* const no_pages_message[2];
extern const char* const empty_lesson_message[2];
// A file that cannot be opened: its name stands in Latin beside the first line.
extern const char* const file_error_message[2];
extern const char* const damaged_notice[2];
extern const char* const damaged_save_question[2];

// Written for a text line shorter than two characters, so that it never
// reads as the end of a page: a blank line.
extern const char* const line_placeholder;

} // namespace lessonedit
