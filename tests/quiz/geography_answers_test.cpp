// Every answer of the geography bank checked against the country tables
// the geography module itself shows: the note of each question names the
// table and the countries, and the right option must be what the table
// holds (and the others must not be).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "geography/countries.h"
#include "tools/banks/bank_source.h"
#include "tools/layout/layout_text.h"

namespace {

using namespace geography;

std::vector<banks::source_question> landex_questions()
{
    std::ifstream in(std::string(QUIZ_TEST_DATA_DIR) + "/banks/landex.txt", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> errors;
    std::vector<banks::source_question> q = banks::read_source(text, "landex.txt", errors);
    EXPECT_TRUE(errors.empty());
    return q;
}

// Layout text read back, numbers in Western digits.
std::string reading(const std::string& layout_text)
{
    std::string out;
    layout::from_layout(layout_text, out, layout::digit_style::western);
    return out;
}

std::string without_strokes(const char* name)
{
    std::string out;
    for (const char* p = name; *p; ++p)
        if (*p != 'J' && *p != ' ') out += *p;
    return out;
}

// The country a name stands for, 0 for none.
int country_named(const std::string& layout_text)
{
    for (int c = 1; c <= country_count; ++c)
        if (without_strokes(country_names[c]) == layout_text) return c;
    return 0;
}

// The items of a list text: "a ,b ,c" (the key ',' is the letter waw, "and",
// written joined to the word after it), and its continuation line ",d ,e".
std::vector<std::string> items(const char* first, const char* more)
{
    std::string all = std::string(first ? first : "");
    if (more && *more) all += std::string(" ") + more;
    std::vector<std::string> out;
    for (std::size_t from = 0;;) {
        std::size_t to = all.find(" ,", from);
        out.push_back(all.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 2;
    }
    return out;
}

bool listed(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

int hours_in_words(const std::string& utf8)
{
    const std::pair<const char*, int> words[] = {
        {"ساعة واحدة", 1}, {"ساعتان", 2}, {"ثلاث ساعات", 3}, {"أربع ساعات", 4}};
    for (const auto& [w, n] : words)
        if (utf8 == w) return n;
    return -1;
}

// Checks one question; a failure names its line in the source.
void check(const banks::source_question& q)
{
    std::istringstream note(q.note);
    std::string kind;
    note >> kind;
    std::vector<int> c;
    std::string detail;
    if (kind == "independence") note >> detail;
    for (int n; note >> n;) c.push_back(n);
    ASSERT_FALSE(c.empty()) << q.line << ": " << q.note;
    for (int n : c) ASSERT_TRUE(valid_country(n)) << q.line;
    const std::string right = q.record.options[q.answer];
    std::vector<std::string> wrong;
    for (int i = 0; i < 3; ++i)
        if (i != q.answer) wrong.push_back(q.record.options[i]);
    const general_sheet_row& first = general_sheet_of(c[0]);
    std::string at = "landex.txt:" + std::to_string(q.line) + ": " + q.note;

    if (kind == "capital") {
        EXPECT_EQ(right, first.capital) << at;
    } else if (kind == "independence") {
        std::string year = std::to_string(first.year), month = reading(month_texts[first.month]);
        std::string expected = detail == "year"    ? year
                               : detail == "month" ? month
                                                   : std::to_string(first.day) + " " + month + " " + year;
        EXPECT_EQ(reading(right), expected) << at;
        for (const std::string& w : wrong) EXPECT_NE(reading(w), expected) << at;
    } else if (kind == "largest" || kind == "smallest") {
        ASSERT_EQ(c.size(), 3u) << at;
        int best = c[0];
        for (int n : c) {
            bool better = kind == "largest" ? general_sheet_of(n).area > general_sheet_of(best).area
                                            : general_sheet_of(n).area < general_sheet_of(best).area;
            if (better) best = n;
        }
        EXPECT_EQ(country_named(right), best) << at;
        for (const std::string& w : wrong) EXPECT_NE(std::find(c.begin(), c.end(), country_named(w)), c.end()) << at;
    } else if (kind == "area") {
        EXPECT_EQ(reading(right), std::to_string(first.area)) << at;
    } else if (kind == "border" || kind == "island") {
        std::vector<std::string> neighbours = items(first.neighbours, first.neighbours_more);
        if (kind == "border") {
            EXPECT_TRUE(listed(neighbours, right)) << at;
            for (const std::string& w : wrong) EXPECT_FALSE(listed(neighbours, w)) << at;
        } else {
            // The island's sheet says it has no borders; the others have some.
            EXPECT_EQ(country_named(right), c[0]) << at;
            EXPECT_NE(reading(first.neighbours).find("جزر"), std::string::npos) << at;
            for (const std::string& w : wrong) {
                ASSERT_NE(country_named(w), 0) << at;
                EXPECT_EQ(reading(general_sheet_of(country_named(w)).neighbours).find("جزر"), std::string::npos) << at;
            }
        }
    } else if (kind == "unit") {
        // The option names the currency with the article.
        std::string unit = "ال" + reading(money_of(c[0]).unit);
        EXPECT_EQ(reading(right), unit) << at;
        for (const std::string& w : wrong) EXPECT_NE(reading(w), unit) << at;
    } else if (kind == "rate") {
        char rate[16];
        std::snprintf(rate, sizeof rate, "%.2f", money_of(c[0]).rate);
        std::string shown = reading(right);
        std::size_t separator = shown.find(layout::decimal_separator);
        if (separator != std::string::npos)
            shown.replace(separator, std::string_view(layout::decimal_separator).size(), 1, '.');
        EXPECT_EQ(shown, rate) << at;
    } else if (kind == "offset") {
        ASSERT_EQ(c.size(), 2u) << at;
        int hours = std::abs(money_of(c[0]).hour_offset - money_of(c[1]).hour_offset);
        EXPECT_EQ(hours_in_words(reading(right)), hours) << at;
        for (const std::string& w : wrong) EXPECT_NE(hours_in_words(reading(w)), hours) << at;
    } else if (kind == "export" || kind == "mineral") {
        const resources_sheet_row& second = resources_sheet_of(c[0]);
        std::vector<std::string> list = items(second.texts[kind == "export" ? 2 : 1], nullptr);
        EXPECT_TRUE(listed(list, right)) << at;
        for (const std::string& w : wrong) EXPECT_FALSE(listed(list, w)) << at;
    } else {
        ADD_FAILURE() << at << ": no such table";
    }
}

TEST(GeographyBank, EveryAnswerIsWhatTheCountryTablesHold)
{
    std::vector<banks::source_question> questions = landex_questions();
    ASSERT_EQ(questions.size(), 59u);
    for (const banks::source_question& q : questions) check(q);
}

} // namespace
