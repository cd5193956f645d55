#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace pc {

namespace {

constexpr int default_volume = 70;
constexpr double min_scale = 0.25;
constexpr double max_scale = 16;

bool flag(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, "1") == 0;
}

// The value of a setting, empty when it is not set.
std::string value_of(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A setting that takes one of the given words (or nothing).
std::string one_of(const char* name, std::initializer_list<const char*> words)
{
    std::string v = value_of(name);
    if (v.empty()) return {};
    std::string list;
    for (const char* w : words) {
        if (v == w) return {};
        list += list.empty() ? std::string(w) : std::string(" or ") + w;
    }
    return std::string(name) + " must be " + list + ", not \"" + v + "\"";
}

std::string whole_number(const char* name)
{
    std::string v = value_of(name);
    if (v.empty()) return {};
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v.c_str(), &end, 10);
    if (std::isdigit(static_cast<unsigned char>(v[0])) && *end == 0 && errno == 0 && n >= 0) return {};
    return std::string(name) + " must be a whole number, not \"" + v + "\"";
}

} // namespace

window_settings read_window_settings(std::string* error)
{
    window_settings s{0.0, flag("TELLORA_FULLSCREEN"), flag("TELLORA_SMOOTH"), default_volume};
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

std::string run_setting_error()
{
    for (std::string e :
         {one_of("TELLORA_CLOCK", {"virtual", "real"}), one_of("TELLORA_DISPLAY", {"headless", "window"}),
          one_of("TELLORA_MOUSE", {"0", "1"}), one_of("TELLORA_FULLSCREEN", {"0", "1"}),
          one_of("TELLORA_SMOOTH", {"0", "1"}), whole_number("TELLORA_FAULT_AT"),
          whole_number("TELLORA_FAULT_DELAY_MS"), one_of("TELLORA_FAULT_NO_EXCHANGE", {"0", "1"})})
        if (!e.empty()) return e;
    std::string error;
    read_window_settings(&error);
    return error;
}

} // namespace pc
