// A fixed-size field of a lesson file as the tests build one: the text cut
// to the field's size and padded with zeros.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace lessontest {

inline std::string field(const std::string& s, std::size_t n)
{
    std::string f(n, '\0');
    f.replace(0, std::min(s.size(), n), s.substr(0, n));
    return f;
}

} // namespace lessontest
