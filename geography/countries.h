// The country tables of the geography module, indexed by the country number
// 1 to 21 (entry 0 is unused).
#pragma once

#include <cstdint>

namespace geography {

constexpr int country_count = 21;

// The names, in layout text, each 9 characters wide ('J' pads the short ones).
extern const char* const country_names[country_count + 1];

// True for the country numbers 1 to 21. The table lookups below answer any
// other number with the empty entry 0, so that no lookup reads out of bounds.
constexpr bool valid_country(int c) { return c >= 1 && c <= country_count; }

// The general sheet (general facts). A null text is absent and draws nothing.
struct general_sheet_row {
    const char* capital;
    std::int32_t area;       // square kilometres
    std::uint8_t government; // 0 to 4, a text of government_texts
    std::int16_t day;        // of independence; 0: not known
    std::int16_t month;      // 1 to 14, a text of month_texts
    std::int16_t year;       // 0: not known
    const char* neighbours;
    const char* neighbours_more;
};
const general_sheet_row& general_sheet_of(int c);
extern const char* const government_texts[5];
extern const char* const month_texts[15]; // 1 to 14

// The resources sheet (the economy): oil output in hundredths of a million
// tonnes a year (0: none), then the crops, minerals, exports and imports.
struct resources_sheet_row {
    std::int32_t oil;
    const char* texts[4];
};
const resources_sheet_row& resources_sheet_of(int c);

// The chart sheet: population in thousands for the five chart years, the
// yearly growth in percent, and the people per square kilometre.
struct chart_row {
    std::int32_t population[5];
    float growth;
    std::int16_t density;
};
const chart_row& chart_of(int c);

// The comparisons: units of the currency for one US dollar, the currency's
// name, and the hours ahead of Greenwich.
struct money_row {
    float rate;
    const char* unit;
    std::int16_t hour_offset;
};
const money_row& money_of(int c);

} // namespace geography
