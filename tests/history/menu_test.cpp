// The history module's main menu: the horse and the band of hills, the
// entries, help, and the hand-overs.
#include <gtest/gtest.h>

#include "tests/history/history_run.h"

using namespace history_test;

namespace {

TEST(Explore, EnterOpensTheLessons)
{
    harness::run r("history", {});
    ASSERT_TRUE(r.sync());
    auto go = [&](const std::string& k, const std::string& png) {
        ASSERT_TRUE(r.step({"key " + k, "wait 800"}));
        if (!png.empty()) {
            r.save_png(0, "/tmp/hr/" + png + ".png");
            r.save_png(1, "/tmp/hr/" + png + "_h.png");
        }
    };
    go("Enter", "x_lessons");
    go("Enter", "x_list");
    go("Enter", "x_p0");
    go("Down", "x_p0d");
    go("Enter", "");
    go("Down", "");
    go("Enter", "x_p1");
    go("Enter", "");
    go("Esc", "");
    go("Down", "");
    go("Enter", "x_sub");
    go("Enter", "x_tavorin");
    go("F1", "x_help");
    go("Esc", "");
    go("Esc", "x_sub2");
}

} // namespace
