// The tune player: frequencies, lengths, legato and staccato, pauses, and
// the three play modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "tests/harness/harness.h"
#include "toolkit/tune.h"

using namespace toolkit;

namespace {

struct tone {
    std::int64_t start_ms;
    unsigned hz; // 0: silence
};

// The speaker's changes while `play` runs, as (time from the start, hz).
template <class F> std::vector<tone> speaker_during(F play)
{
    pc::machine& m = pc::the_machine();
    std::uint64_t first = m.speaker_written.load();
    std::int64_t t0 = m.clock_us.load();
    play();
    std::vector<tone> out;
    for (std::uint64_t i = first; i < m.speaker_written.load(); ++i) {
        const pc::speaker_event& e = m.speaker[i % pc::speaker_ring_size];
        out.push_back({(e.t_us - t0) / 1000, e.hz});
    }
    return out;
}

std::vector<std::pair<unsigned, std::int64_t>> tones(const std::vector<tone>& ev)
{
    // (hz, length) of each sounding stretch
    std::vector<std::pair<unsigned, std::int64_t>> out;
    for (std::size_t i = 0; i + 1 < ev.size(); ++i)
        if (ev[i].hz) out.push_back({ev[i].hz, ev[i + 1].start_ms - ev[i].start_ms});
    return out;
}

class Tune : public ::testing::Test {
protected:
    void SetUp() override { harness::local_machine(); }
};

TEST_F(Tune, CueTuneOkPlaysItsNotesAtSixtyMilliseconds)
{
    auto ev = speaker_during([] { tune_ok(); });
    std::vector<std::pair<unsigned, std::int64_t>> expected = {{3520, 60}, {3951, 60}, {2092, 60}, {2348, 60},
                                                               {2636, 60}, {2348, 60}, {3520, 60}, {2092, 60}};
    EXPECT_EQ(tones(ev), expected);
    EXPECT_EQ(ev.back().hz, 0u);
    EXPECT_EQ(ev.back().start_ms - ev.front().start_ms, 480);
}

TEST_F(Tune, LegatoMergesRepeatedNotesAndStaccatoSeparatesThem)
{
    auto legato = speaker_during([] { play_tune("ml o5 l32 a a", 0); });
    EXPECT_EQ(tones(legato), (std::vector<std::pair<unsigned, std::int64_t>>{{3520, 120}}));
    auto staccato = speaker_during([] { play_tune("ms o5 l32 a a", 0); });
    ASSERT_EQ(staccato.size(), 5u); // on, off, on, off, and the final off
    EXPECT_EQ(staccato[0].hz, 3520u);
    EXPECT_EQ(staccato[1].start_ms - staccato[0].start_ms, 52);
    EXPECT_EQ(staccato[2].start_ms - staccato[1].start_ms, 7);
    EXPECT_EQ(staccato[3].start_ms - staccato[2].start_ms, 52);
    // A pause between two equal legato notes starts the second one again.
    auto paused = speaker_during([] { play_tune("ml o5 l32 a p8 a", 0); });
    EXPECT_EQ(tones(paused).size(), 2u);
    EXPECT_EQ(tones(paused)[1], (std::pair<unsigned, std::int64_t>{3520, 60}));
}

TEST_F(Tune, LengthsAndOctaves)
{
    EXPECT_EQ(tones(speaker_during([] { play_tune("ml o1 l2 c", 0); })),
              (std::vector<std::pair<unsigned, std::int64_t>>{{130, 961}}));
    EXPECT_EQ(tones(speaker_during([] { play_tune("ml l20 o5 a", 0); })),
              (std::vector<std::pair<unsigned, std::int64_t>>{{3520, 96}}));
    // Two-digit and one-digit lengths, and sharps (none on b or e).
    EXPECT_EQ(tones(speaker_during([] { play_tune("ml o4 l8 c# l16 b# e#", 0); })),
              (std::vector<std::pair<unsigned, std::int64_t>>{{1108, 240}, {1975, 120}, {1318, 120}}));
}

TEST_F(Tune, StringsOutsideTheGrammarEndSafely)
{
    const char* odd[] = {"",  " ", "ml  o5 l32 a", "ml o5 l0 a", "l",     "p", "ml o55 l32 a ", "x y z", "l99 p0 a#",
                         "o", "m", "ml o5 a",      "a#",         "l100 c"};
    for (const char* t : odd) {
        auto ev = speaker_during([t] { play_tune(t, 0); });
        ASSERT_FALSE(ev.empty()) << t;
        EXPECT_EQ(ev.back().hz, 0u) << "the speaker is off at the end: " << t;
    }
}

TEST(TuneModes, KeysDuringTheTuneStopItOrNotAsTheModeSays)
{
    const std::string tune = "ml o5 l32 a b c d e d a c";
    struct row {
        const char* mode;
        bool stops;
        bool keeps;
    } rows[] = {{"0", false, false}, {"1", true, false}, {"2", true, true}};
    for (const row& r : rows) {
        harness::run run("toolkit-probe", {"main", "tune", tune, r.mode});
        ASSERT_TRUE(run.step({"wait 100", "press x"})); // a user's key: `key` would wait for a cue to end
        auto ev = run.events();
        int notes = 0;
        for (const std::string& e : ev) notes += e.rfind("sound ", 0) == 0;
        EXPECT_EQ(notes < 8, r.stops) << "mode " << r.mode << ": " << notes << " notes";
        bool kept = false;
        for (const std::string& e : ev) kept |= e == "text waiting 1";
        EXPECT_EQ(kept, r.keeps) << "mode " << r.mode;
    }
}

} // namespace
