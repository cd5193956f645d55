// The country tables of the geography module, indexed by the country number
// 1 to 21 (entry 0 is unused).
#pragma once

namespace geography {

constexpr int country_count = 21;

// The names, in layout text, each 9 characters wide ('J' pads the short ones).
extern const char* const country_names[country_count + 1];

} // namespace geography
