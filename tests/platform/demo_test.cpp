// The test program end to end through the harness, in virtual time: keys,
// mouse, tones, the console, both pages and an exec hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/harness/harness.h"
#include "tests/harness/suite.h"

namespace {

using harness::has;

TEST(Demo, DrawsBothPagesAndAnswersKeysMouseAndTones)
{
    harness::run r("platform-demo", {});
    ASSERT_TRUE(r.sync());
    EXPECT_EQ(r.pixel(1, 300, 300), 9); // page 1 filled blue
    EXPECT_EQ(r.pixel(0, 590, 150), 2); // the triangle was flood-filled
    EXPECT_EQ(r.palette(13), 36);
    EXPECT_NE(r.text_screen().find(""), std::string::npos);

    std::int64_t t0 = r.now_ms();
    ASSERT_TRUE(r.step({"key Enter"}));
    ASSERT_TRUE(r.step({"key Up", "click 123 45", "key b"}));
    auto j = r.journal();
    // The tone: sound, then nosound exactly 100 ms later.
    std::int64_t ts = -1, tn = -1;
    for (const std::string& l : j) {
        long long t;
        char what[64];
        if (std::sscanf(l.c_str(), "%lld %63s", &t, what) != 2) continue;
        if (l.find(" sound 440") != std::string::npos) ts = t;
        if (std::string(what) == "nosound" && ts >= 0 && tn < 0) tn = t;
    }
    ASSERT_GE(ts, t0);
    EXPECT_EQ(tn - ts, 100);
    ASSERT_TRUE(r.step({"key x"}));
    auto ev = r.events();
    EXPECT_TRUE(has(ev, "text extended 72"));
    EXPECT_TRUE(has(ev, "text button 1 at 123 45"));
    EXPECT_TRUE(has(ev, "bell"));
    EXPECT_TRUE(has(ev, "exec-failed nosuchprogram.ovl"));
    EXPECT_TRUE(has(ev, "exec platform-demo.exe second alpha beta"));
    std::string screen = r.text_screen();
    EXPECT_NE(screen.find("second alpha beta"), std::string::npos) << screen;
    EXPECT_NE(screen.find("pages kept"), std::string::npos) << screen;

    ASSERT_TRUE(r.step({"text hi", "key Esc"}));
    EXPECT_EQ(r.exit_code(), 3);
    EXPECT_NE(r.text_screen().find("hi"), std::string::npos);
    EXPECT_EQ(r.events().back(), "exit 3");
}

TEST(Demo, WithoutAMouseClicksGoNowhere)
{
    harness::options o;
    o.mouse = false;
    harness::run r("platform-demo", {}, o);
    ASSERT_TRUE(r.step({"click 10 10", "key Esc"}));
    EXPECT_EQ(r.exit_code(), 0);
    EXPECT_FALSE(has(r.events(), "text button 1 at 10 10"));
}

} // namespace
