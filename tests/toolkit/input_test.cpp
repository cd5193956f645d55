// The mouse folded into the keystroke stream.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "tests/harness/harness.h"
#include "toolkit/input.h"

using namespace toolkit;

namespace {

TEST(MousePoll, EachButtonStoresItsKeyAfterFlushingTheBuffer)
{
    pc::machine& m = harness::local_machine();
    mouse_init();
    ASSERT_EQ(mouse_present, 1);
    struct row {
        unsigned buttons;
        int stored;
        std::uint8_t scan, ch;
    } rows[] = {
        {1, 1, 0x81, 0}, {2, 1, 1, 27}, {4, 1, 59, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}, {6, 0, 0, 0},
    };
    for (const row& r : rows) {
        pc::clear_keys(m);
        pc::store_key(m, 30, 'a'); // typed before the click
        m.mouse_buttons.store(r.buttons);
        EXPECT_EQ(mouse_poll(), r.stored) << r.buttons;
        pc::keystroke k{};
        ASSERT_TRUE(pc::take_key(m, k));
        if (r.stored) {
            EXPECT_EQ(k.scan, r.scan);
            EXPECT_EQ(k.ch, r.ch);
        } else {
            EXPECT_EQ(k.ch, 'a'); // nothing flushed, nothing stored
        }
        EXPECT_FALSE(pc::take_key(m, k));
    }
    // A held button stores the click key again on every poll, one at a time.
    pc::clear_keys(m);
    m.mouse_buttons.store(1);
    EXPECT_EQ(mouse_poll(), 1);
    EXPECT_EQ(mouse_poll(), 1);
    m.mouse_buttons.store(0);
    pc::keystroke k{};
    EXPECT_TRUE(pc::take_key(m, k));
    EXPECT_FALSE(pc::take_key(m, k));
}

TEST(MousePoll, WithoutAMouseNothingHappens)
{
    harness::options o;
    o.mouse = false;
    pc::machine& m = harness::local_machine(o);
    mouse_init();
    EXPECT_EQ(mouse_present, 0);
    m.mouse_buttons.store(1);
    EXPECT_EQ(mouse_poll(), 0);
    EXPECT_EQ(mouse_x(), 0);
    mouse_show();
    mouse_hide();
    EXPECT_EQ(m.cursor_counter.load(), -1);
}

TEST(MousePoll, ClicksOfAScriptArriveAsTheClickKey)
{
    harness::run r("toolkit-probe", {"main", "keys"});
    ASSERT_TRUE(r.step({"click 10 20"}));
    ASSERT_TRUE(r.step({"rclick"}));
    ASSERT_TRUE(r.step({"mclick"}));
    ASSERT_TRUE(r.step({"key q"}));
    auto ev = r.events();
    std::vector<std::string> keys;
    for (const std::string& e : ev)
        if (e.rfind("text key", 0) == 0) keys.push_back(e);
    EXPECT_EQ(keys, (std::vector<std::string>{"text key 0 129", "text key 27 0", "text key 0 59"}));
    EXPECT_EQ(r.exit_code(), 0);
}

} // namespace
