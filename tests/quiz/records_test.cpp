// Bank images read into the quiz record table: the record count, the cap,
// trailing bytes and the records that cannot be asked.
#include <gtest/gtest.h>

#include <cstring>

#include "quiz/quiz.h"
#include "quiz/records.h"

namespace {

std::vector<std::uint8_t> record_bytes(const char* question, int answer)
{
    quiz::question_record r{};
    std::strcpy(r.question, question);
    std::strcpy(r.options[0], "h");
    std::strcpy(r.options[1], "f");
    std::strcpy(r.options[2], "j");
    r.answer = static_cast<std::int16_t>(answer);
    std::vector<std::uint8_t> b(quiz::record_bytes);
    quiz::encode_record(r, b.data());
    return b;
}

std::vector<std::uint8_t> bank(int n, int answer = 0)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < n; ++i) {
        std::vector<std::uint8_t> b = record_bytes(std::to_string(i + 1).c_str(), answer);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

TEST(Records, CountCapAndTrailingBytes)
{
    struct row {
        std::size_t size;
        int records;
    } rows[] = {{0, 0}, {105, 0}, {106, 1}, {212, 2}, {212 + 7, 2}, {59 * 106, 59}, {60 * 106, 59}, {70 * 106 + 3, 59}};
    std::vector<std::uint8_t> image = bank(71);
    for (const row& w : rows) {
        quiz::question_record table[quiz::max_records];
        std::vector<int> skipped;
        EXPECT_EQ(quiz::parse_bank(image.data(), w.size, table, &skipped), w.records) << w.size;
        EXPECT_TRUE(skipped.empty());
        // File order: record i holds question i + 1.
        for (int i = 0; i < w.records; ++i) EXPECT_EQ(std::string(table[i].question), std::to_string(i + 1));
    }
}

TEST(Records, RecordsThatCannotBeAskedAreLeftOut)
{
    std::vector<std::uint8_t> image = bank(9);
    image[1 * 106 + 104] = 3;                   // answer 3
    image[2 * 106 + 105] = 0xFF;                // answer -253
    std::memset(&image[3 * 106], 'h', 41);      // question without its zero
    std::memset(&image[4 * 106 + 83], 'h', 21); // third option without its zero
    image[6 * 106] = 0;                         // an empty question
    image[7 * 106 + 62] = 0;                    // an empty second option
    std::memset(&image[8 * 106], 0, 106);       // all zeros: blank, answer 0
    quiz::question_record table[quiz::max_records];
    std::vector<int> skipped;
    ASSERT_EQ(quiz::parse_bank(image.data(), image.size(), table, &skipped), 2);
    EXPECT_EQ(skipped, (std::vector<int>{2, 3, 4, 5, 7, 8, 9}));
    EXPECT_EQ(std::string(table[0].question), "1");
    EXPECT_EQ(std::string(table[1].question), "6");
}

TEST(Records, TheAnswerFieldNamesTheRightOption)
{
    for (int answer = 0; answer < 3; ++answer) {
        std::vector<std::uint8_t> b = record_bytes("sc,hg", answer);
        quiz::question_record r;
        ASSERT_EQ(quiz::decode_record(b.data(), r), quiz::record_fault::record_ok);
        for (int option = 0; option < 3; ++option) EXPECT_EQ(quiz::answer_right(r, option), option == answer);
    }
}

TEST(Score, PercentagesRoundUp)
{
    struct row {
        int right, questions, p;
    } rows[] = {{0, 10, 0},   {7, 10, 70},   {10, 10, 100}, {1, 30, 4},
                {29, 30, 97}, {30, 30, 100}, {1, 20, 5},    {13, 20, 65}};
    for (const row& w : rows) EXPECT_EQ(quiz::percentage(w.right, w.questions), w.p) << w.right << "/" << w.questions;
}

} // namespace
