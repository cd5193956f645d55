// State shared by the screens of the geography module.
#pragma once

namespace geography {

// The answer of select_country when the pupil left it with Esc.
constexpr int no_country = 128;

// Column of the country list that holds the selection: 1 is the rightmost
// (countries 1 to 7), 2 the middle (8 to 14), 3 the leftmost (15 to 21).
// It outlives select_country; callers that use the list again reset it.
inline int selected_column = 1;

} // namespace geography
