// What each engine must keep exactly as it came, whichever engine it is
// (these tests run on SQLite and again on PostgreSQL).
#include "fixture.h"

using namespace classroom_test;

namespace {

class Engine : public ServerFixture {};

TEST_F(Engine, AnswersKeepEveryTextAsThePupilSawIt)
{
    std::vector<int64_t> pupils;
    std::string code = make_class("الخامس", {"عمر"}, &pupils);
    const std::vector<std::string> texts = {
        "NULL", "\"quoted\" \\ back", "{1,2}", "a, b", "'; DROP TABLE results; --", "سطر\\nآخر", "  spaced  ", "﷽",
    };
    json record = quiz_record("texts-0001", code, pupils[0], static_cast<int>(texts.size()), 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        record["questions"][i]["question"] = texts[i];
        record["questions"][i]["choices"] = {texts[i], texts[(i + 1) % texts.size()]};
        record["questions"][i]["chosen"] = 0;
        record["questions"][i]["right"] = 0;
        record["questions"][i]["correct"] = true;
    }
    record["score"] = 100;
    ASSERT_EQ(post(record)->status, 200);
    int64_t class_id = store->class_by_code(code)->id;
    auto stored = store->result(class_id, store->results(class_id, 0, classroom::Period{}, 0, 0).at(0).id);
    ASSERT_EQ(stored->answers.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(stored->answers[i].question, texts[i]);
        EXPECT_EQ(stored->answers[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(stored->answers[i].choices, (std::vector<std::string>{texts[i], texts[(i + 1) % texts.size()]}));
    }
    EXPECT_EQ(store->count_results(class_id, 0, classroom::Period{}), 1);
}

} // namespace
