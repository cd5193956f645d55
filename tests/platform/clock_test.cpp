#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/speaker.h"
#include "tests/harness/harness.h"

using namespace pc;

TEST(Clock, RandIsTheDosLibrarysGenerator)
{
    harness::local_machine();
    pc::srand(1);
    const int expected[] = {346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126};
    for (int e : expected) EXPECT_EQ(pc::rand(), e);
    pc::srand(1);
    EXPECT_EQ(pc::rand(), 346);
}

TEST(Clock, VirtualTimeMovesOnlyWithWaits)
{
    harness::options o;
    o.time = "2026-12-22T12:14:59";
    machine& m = harness::local_machine(o);
    dostime t{};
    gettime(&t);
    EXPECT_EQ(t.ti_hour, 12);
    EXPECT_EQ(t.ti_min, 14);
    EXPECT_EQ(t.ti_sec, 59);
    std::int64_t before = m.clock_us.load();
    for (int i = 0; i < 41; ++i) delay(1);
    EXPECT_EQ(m.clock_us.load() - before, 41000);
    delay(970);
    gettime(&t);
    EXPECT_EQ(t.ti_min, 15);
    EXPECT_EQ(t.ti_sec, 0);
    EXPECT_EQ(t.ti_hund, 1);
    EXPECT_EQ(pc::time(nullptr) % 60, 0);
}

TEST(Clock, SpeakerEventsCarryTheirMachineTime)
{
    machine& m = harness::local_machine();
    std::uint64_t first = m.speaker_written.load();
    sound(3520);
    delay(60);
    nosound();
    ASSERT_EQ(m.speaker_written.load(), first + 2);
    const speaker_event& a = m.speaker[first % speaker_ring_size];
    const speaker_event& b = m.speaker[(first + 1) % speaker_ring_size];
    EXPECT_EQ(a.hz, 3520u);
    EXPECT_EQ(b.hz, 0u);
    EXPECT_EQ(b.t_us - a.t_us, 60000);
}
