#include "display/settings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace display {

namespace {

constexpr int default_volume = 70;

bool flag(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, "1") == 0;
}

} // namespace

settings read_settings()
{
    settings s{0.0, flag("TELLORA_FULLSCREEN"), flag("TELLORA_SMOOTH"), default_volume};
    if (const char* v = std::getenv("TELLORA_SCALE")) {
        char* end = nullptr;
        double d = std::strtod(v, &end);
        if (end != v && d > 0 && d <= 16) s.scale = d;
    }
    if (const char* v = std::getenv("TELLORA_VOLUME")) {
        char* end = nullptr;
        long n = std::strtol(v, &end, 10);
        if (end != v && *end == 0) s.volume = static_cast<int>(std::clamp(n, 0L, 100L));
    }
    return s;
}

} // namespace display
