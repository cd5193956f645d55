// The seven lessons built into the module: body file, entry labels (one per
// page, then the show-all entry) and the two marker tables by page.
#pragma once

#include "history/state.h"

namespace history {

enum class list_form { two_column, one_column, headed };

constexpr int builtin_entries_max = 12;

struct builtin_lesson {
    const char* file; // body file, no extension
    list_form form;
    int entries; // labels, the show-all entry last
    const char* labels[builtin_entries_max];
    marker a[builtin_entries_max - 1]; // by page
    marker b[builtin_entries_max - 1];
    const char* heading; // headed lists only
    int label_x = 0;     // headed lists: where labels end
    int bar_right = 0;   // headed lists: the bar's right edge
};

constexpr int pages_of(const builtin_lesson& l) { return l.entries - 1; }

enum builtin_id { lesson_sadrel, lesson_kint, lesson_dulm, lesson_tavorin, lesson_pelu, lesson_ridesk, lesson_vos };
constexpr int builtin_count = 7;

extern const builtin_lesson builtin_lessons[builtin_count];

// The show-all label of the built-in lists and of the added lessons.
extern const char* const show_all_label;        // "sv] [ldu hGp]he"
extern const char* const sadrel_show_all_label; // "[ldu hGp]he"

} // namespace history
