// The reward fanfare the quiz plays for a perfect score while anthem record 5
// is empty: the tune of its source file, within the player's language, and
// a short call rather than an anthem.
#include <gtest/gtest.h>

#include "quiz/score.h"
#include "tools/music/tune_grammar.h"
#include "tools/music/tune_source.h"
#include "tools/music/tune_time.h"

TEST(RewardFanfare, IsTheTuneOfItsSourceFile)
{
    tunes::tune_source source;
    std::string error;
    ASSERT_TRUE(tunes::read_tune_source(std::string(TUNE_SOURCES) + "/reward-fanfare.tune", source, error)) << error;
    EXPECT_EQ(tunes::joined_tune(source), quiz::reward_fanfare);
    EXPECT_EQ(tunes::check_tune(quiz::reward_fanfare).message, "");
    long ms = tunes::tune_duration_ms(quiz::reward_fanfare);
    EXPECT_GE(ms, 4000);
    EXPECT_LE(ms, 10000);
}
