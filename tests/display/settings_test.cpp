// The window's settings: values out of range are refused with a message.
#include <gtest/gtest.h>

#include <cstdlib>

#include "display/settings.h"

namespace {

TEST(Settings, ScaleAndVolumeAreCheckedAgainstTheirRanges)
{
    struct row {
        const char* scale;
        const char* volume;
        double want_scale;
        int want_volume;
        bool refused;
    } rows[] = {
        {"2", "40", 2, 40, false},  {"1.5", "0", 1.5, 0, false}, {"16", "100", 16, 100, false},
        {"0", "70", 0, 70, true},   {"-2", "70", 0, 70, true},   {"inf", "70", 0, 70, true},
        {"nan", "70", 0, 70, true}, {"2x", "70", 0, 70, true},   {"17", "70", 0, 70, true},
        {"2", "101", 2, 70, true},  {"2", "-1", 2, 70, true},    {"2", "loud", 2, 70, true},
    };
    for (const row& w : rows) {
        ::setenv("TELLORA_SCALE", w.scale, 1);
        ::setenv("TELLORA_VOLUME", w.volume, 1);
        std::string error;
        display::settings s = display::read_settings(&error);
        EXPECT_EQ(s.scale, w.want_scale) << w.scale;
        EXPECT_EQ(s.volume, w.want_volume) << w.volume;
        EXPECT_EQ(!error.empty(), w.refused) << w.scale << " " << w.volume << ": " << error;
    }
    ::unsetenv("TELLORA_SCALE");
    ::unsetenv("TELLORA_VOLUME");
    std::string error;
    display::settings s = display::read_settings(&error);
    EXPECT_EQ(s.scale, 0);
    EXPECT_TRUE(error.empty());
}

} // namespace
