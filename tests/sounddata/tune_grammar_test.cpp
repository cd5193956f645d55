#include "tools/music/tune_files.h"
#include "tools/music/tune_grammar.h"
#include "tools/music/tune_time.h"

#include "tests/sounddata/sound_files.h"

#include <gtest/gtest.h>

namespace {

struct grammar_case {
    const char* tune;
    bool valid;
};

TEST(TuneGrammar, AcceptsTheLanguageAndRejectsEverythingElse)
{
    const grammar_case cases[] = {
        // The cue tunes of the programs.
        {"ml o5 l32 a b c d e d a c", true},
        {"ml o5 l32 f c d a b c d f", true},
        {"ml l20 o5 a b d a c d f", true},
        {"ml o5 l32 a b d c g f b c d e f", true},
        {"ml o1 l2 c", true},
        {"ms o0 l1 a# c# d# f# g# p1 p99 l99 o9 b", true},
        {"", false},
        {"ml o5 l32 a ", false}, // space at the end
        {" ml o5 l32 a", false}, // space at the start
        {"ml o5  l32 a", false}, // two spaces
        {"ml o5 l32 b#", false}, // b has no sharp
        {"ml o5 l32 e#", false},
        {"ml o5 l0 a", false},
        {"ml o5 l100 a", false},
        {"ml o5 l05 a", false}, // the player would read l05 as three characters
        {"ml o5 l32 p0", false},
        {"ml o10 l32 a", false},
        {"ml o5 l32 h", false},
        {"mx o5 l32 a", false},
        {"ml o5 l32 A", false},
        {"ml o5 l32 a\n", false},
        {"o5 l32 a", false},      // no m command before the first note
        {"ml o5 a l32 a", false}, // note before any l command
        {"ml ms o5 l32 a", false},
        {"ml o5", false},
    };
    for (const grammar_case& c : cases)
        EXPECT_EQ(tunes::check_tune(c.tune).message.empty(), c.valid) << '"' << c.tune << '"';
}

TEST(TuneGrammar, ReportsWhereTheFaultIs)
{
    tunes::tune_error wrong = tunes::check_tune("ml o5 l32 a b#");
    EXPECT_EQ(wrong.position, 12u);
    EXPECT_EQ(tunes::check_tune("ml o5 l32 a  b").position, 12u);
}

struct timing_case {
    const char* tune;
    long ms;
};

TEST(TuneTime, FollowsThePlayersArithmetic)
{
    const timing_case cases[] = {
        {"ml o5 l32 a", 60},
        {"ml o5 l20 a", 96},
        {"ml o5 l2 a", 961},
        {"ml o5 l32 a a", 120},          // legato: one unbroken tone
        {"ms o5 l32 a a", 2 * (52 + 7)}, // staccato: 7/8 sounding, 1/8 silent, each truncated
        {"ml o5 l32 p4", 480},
        {"ml o5 l4 p99", 19},
        {"ml o5 l8 a ms b ml l16 c", 240 + 210 + 30 + 120},
        {"ml o5 l32 a b c d e d a c", 480},
    };
    for (const timing_case& c : cases) EXPECT_EQ(tunes::tune_duration_ms(c.tune), c.ms) << '"' << c.tune << '"';
}

TEST(AnthemFile, KeepsLengthsClearOfTextModeBytes)
{
    // Tunes of 13 and 26 bytes would store a length byte 0x0D or 0x1A.
    std::vector<std::string> tunes(tunes::record_count);
    tunes[0] = "ml o2 l4 a b";               // 12 bytes
    tunes[1] = "ml o2 l4 a# b";              // 13 bytes
    tunes[2] = "ml o2 l4 a b c d e f g a b"; // 26 bytes
    tunes[4] = "ml o2 l4 c";
    tunes::data_file file = tunes::anthem_file(tunes);
    ASSERT_EQ(file.error, "");
    EXPECT_TRUE(tunes::text_mode_safe(file.bytes));
    std::vector<std::string> records;
    ASSERT_TRUE(sound_test::records_of(file.bytes, records));
    ASSERT_EQ(records.size(), 21u);
    EXPECT_EQ(records[0], tunes[0]);
    EXPECT_EQ(records[1], tunes[1] + '\0');
    EXPECT_EQ(records[2], tunes[2] + '\0');
    EXPECT_EQ(records[3], "");
    EXPECT_EQ(records[4], tunes[4]);
}

TEST(AnthemFile, RefusesWhatTheReadersCannotHold)
{
    std::vector<std::string> tunes(tunes::record_count);
    tunes[6] = "ml o2 l4 a  b";
    EXPECT_NE(tunes::anthem_file(tunes).error, "");

    tunes[6] = "ml o2 l4";
    while (tunes[6].size() < tunes::record_limit + 1) tunes[6] += " a";
    EXPECT_NE(tunes::anthem_file(tunes).error, "");

    tunes.pop_back();
    tunes[6] = "ml o2 l4 a";
    EXPECT_NE(tunes::anthem_file(tunes).error, "");
}

TEST(IntroFile, IsTheTuneAloneAndAtMost634Bytes)
{
    EXPECT_EQ(tunes::intro_file("ml o2 l4 a").bytes, "ml o2 l4 a");
    std::string tune = "ml o2 l4";
    while (tune.size() + 2 <= tunes::intro_limit) tune += " a";
    EXPECT_EQ(tunes::intro_file(tune).error, "");
    tune += " a";
    EXPECT_NE(tunes::intro_file(tune).error, "");
    EXPECT_NE(tunes::intro_file("ml o2 l4 a ").error, "");
}

} // namespace
