#include "geography/countries.h"

namespace geography {

constexpr const char* const country_names[country_count + 1] = {
    "",
    "l,vdjhkdh", "hgJlJyJvf", "hg[J.hzJv", "jJJJ,kJJs", "gJdJfJdJh", "lJJJwJJJv", "hgJsJ,]hk",
    "[JdJf,jJd", "hgJwJ,lhg", "hgsu,]dJm", "tgJsJ'dJk", "gJfJkJJhk", "sJJ,vdJJh", "hGv]JJJJk",
    "hgJuJJvhr", "hgJ;,dJJj", "hgfpJvdJk", "rJJJ'JJJv", "hTlJJhvhj", "uJJlJJJhk", "hgJdJlJJk",
};

} // namespace geography
