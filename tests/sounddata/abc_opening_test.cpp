// Where the opening of a transcription ends: at the end of a phrase, not on
// the pickup of the next one.
#include "tools/music/abc_tune.h"

#include <gtest/gtest.h>

namespace {

std::size_t taken(const char* body, int bars, int notes = 0)
{
    std::string text = std::string("X:1\nT:t\nM:4/4\nL:1/16\nQ:1/4=100\nK:C\n") + body;
    tunes::abc_melody melody;
    std::string error;
    EXPECT_TRUE(tunes::read_abc(text, melody, error)) << error;
    return tunes::opening_length(melody, bars, notes);
}

TEST(AbcOpening, EndsWhereThePhraseEnds)
{
    struct {
        const char* body;
        int bars, notes;
        std::size_t taken;
    } cases[] = {
        // A one-sixteenth pickup: the last bar's closing E is the next
        // phrase's pickup, and the rest before it goes too.
        {"E | A4 A4 A4 A4 | F4 G3 G A4 z3 E | A16 |", 2, 0, 9},
        // A pickup of a quarter: the last quarter of the bar is left out.
        {"D3 D | G12 A3 A | A4 A3 A A4 D3 D | G16 |", 2, 0, 9},
        // The last bar ends on a long note begun before the pickup's place.
        {"C4 | E4 E4 E4 E4 | G16 | C16 |", 2, 0, 6},
        // Without a pickup the first bar and two more are taken whole.
        {"A4 A4 A4 A4 | F4 G4 A4 E4 | A16 |", 2, 0, 9},
        // A count of notes is taken as it is.
        {"E | A4 A4 A4 A4 | F4 G3 G A4 z3 E | A16 |", 0, 9, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(taken(c.body, c.bars, c.notes), c.taken) << c.body;
}

} // namespace
