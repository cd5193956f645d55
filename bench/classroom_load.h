// What the classroom's load programs share: the quiz record a simulated
// pupil posts, and a percentile of latencies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace classroom_load {

// The p-th percentile (0 to 1) of the values, nearest rank.
inline double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// A quiz of 10 questions with `right` of them answered right, as a device
// posts it.
inline nlohmann::json record(const std::string& id, const std::string& code, int64_t pupil, int right)
{
    nlohmann::json qs = nlohmann::json::array();
    for (int i = 0; i < 10; ++i)
        qs.push_back({{"number", 1 + (i * 7 + right) % 59},
                      {"question", "ما عاصمة هذا البلد العربي؟"},
                      {"choices", {"دمشق", "عمّان", "الرباط"}},
                      {"chosen", i < right ? 1 : 2},
                      {"right", 1},
                      {"correct", i < right}});
    return nlohmann::json{{"id", id},
                          {"class_code", code},
                          {"pupil", pupil},
                          {"bank", "landex.qes"},
                          {"question_count", 10},
                          {"score", right * 10},
                          {"grade", "جيد"},
                          {"started", "2027-01-04T08:10:00Z"},
                          {"ended", "2027-01-04T08:14:31Z"},
                          {"questions", qs}};
}

} // namespace classroom_load
