#include "display/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace display {

namespace {

constexpr int default_volume = 70;
constexpr double min_scale = 0.25;
constexpr double max_scale = 16;

bool flag(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, "1") == 0;
}

} // namespace

settings read_settings(std::string* error)
{
    settings s{0.0, flag("TELLORA_FULLSCREEN"), flag("TELLORA_SMOOTH"), default_volume};
    if (const char* v = std::getenv("TELLORA_SCALE"); v && *v) {
        char* end = nullptr;
        double d = std::strtod(v, &end);
        if (end != v && *end == 0 && std::isfinite(d) && d >= min_scale && d <= max_scale)
            s.scale = d;
        else if (error)
            *error = "TELLORA_SCALE must be a number from 0.25 to 16, not \"" + std::string(v) + "\"";
    }
    if (const char* v = std::getenv("TELLORA_VOLUME"); v && *v) {
        char* end = nullptr;
        long n = std::strtol(v, &end, 10);
        if (end != v && *end == 0 && n >= 0 && n <= 100)
            s.volume = static_cast<int>(n);
        else if (error && error->empty())
            *error = "TELLORA_VOLUME must be a whole number from 0 to 100, not \"" + std::string(v) + "\"";
    }
    return s;
}

} // namespace display
