// The pupils' API against the real server on loopback, a fresh database each.
#include "fixture.h"

#include <atomic>
#include <functional>
#include <set>

using namespace classroom_test;

namespace {

class PupilApi : public ServerFixture {};

TEST_F(PupilApi, ClassCodeGivesThePupilsNamesAsTyped)
{
    std::vector<int64_t> ids;
    std::string code = make_class("السابع أ", {"عمر", "سارة", "<script>"}, &ids);
    service->remove_pupil(teacher, store->class_by_code(code)->id, ids[2]);
    // Lower case with a space where the dash is, as a pupil may type it.
    std::string typed = code.substr(0, 4) + "%20" + code.substr(4);
    for (auto& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto res = client->Get("/api/v1/classes/" + typed);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*");
    json body = json::parse(res->body);
    EXPECT_EQ(body["class"], "السابع أ");
    EXPECT_EQ(body["code"], code.substr(0, 4) + "-" + code.substr(4));
    ASSERT_EQ(body["pupils"].size(), 2u); // the removed pupil is not offered
    EXPECT_EQ(body["pupils"][0]["name"], "سارة");
    EXPECT_EQ(body["pupils"][1]["name"], "عمر");
    EXPECT_EQ(body["pupils"][1]["id"], ids[0]);

    // A page of another origin (the web edition served elsewhere) may ask first.
    auto preflight = client->Options("/api/v1/results");
    EXPECT_EQ(preflight->status, 204);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);

    EXPECT_EQ(client->Get("/api/v1/classes/ABCDEFGH")->status, 404); // no class has it
    EXPECT_EQ(client->Get("/api/v1/classes/ABC")->status, 400);
    EXPECT_EQ(client->Get("/api/v1/classes/ABCDEFG0")->status, 400); // 0 is not a letter of codes
}

TEST_F(PupilApi, GuessingCodesIsStoppedForAQuarterOfAnHour)
{
    std::string code = make_class("أ", {"عمر"});
    for (int i = 0; i < classroom::Service::max_unknown_codes; ++i)
        ASSERT_EQ(client->Get("/api/v1/classes/ZZZZZZZZ")->status, 404) << i;
    // Now the right code waits too, and says why.
    auto res = client->Get("/api/v1/classes/" + code);
    EXPECT_EQ(res->status, 429);
    EXPECT_NE(res->body.find("too many unknown class codes"), std::string::npos);
    EXPECT_EQ(res->get_header_value("Retry-After"), std::to_string(classroom::Service::failure_window));
    now += classroom::Service::failure_window + 1;
    EXPECT_EQ(client->Get("/api/v1/classes/" + code)->status, 200);
}

TEST_F(PupilApi, ResultIsStoredWithEachQuestionAsSeen)
{
    std::vector<int64_t> ids;
    std::string code = make_class("السابع أ", {"عمر"}, &ids);
    json record = quiz_record("device-0001-aaaa", code, ids[0], 3, 2);
    record["questions"][2]["question"] = "أين تقع \"البتراء\"؟ <b>";
    auto res = post(record);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    json reply = json::parse(res->body);
    EXPECT_EQ(reply["status"], "recorded");
    EXPECT_EQ(reply["id"], "device-0001-aaaa");

    auto r = store->result(store->class_by_code(code)->id, reply["result"].get<int64_t>());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pupil_id, ids[0]);
    EXPECT_EQ(r->pupil_name, "عمر");
    EXPECT_EQ(r->score, 67);
    EXPECT_EQ(r->right_count, 2);
    EXPECT_EQ(r->grade, "جيد");
    EXPECT_EQ(r->ended - r->started, 271);
    EXPECT_EQ(r->received, now);
    ASSERT_EQ(r->answers.size(), 3u);
    EXPECT_EQ(r->answers[2].question, "أين تقع \"البتراء\"؟ <b>");
    EXPECT_EQ(r->answers[2].choices, (std::vector<std::string>{"دمشق", "عمّان", "بيروت"}));
    EXPECT_EQ(r->answers[2].chosen, 2);
    EXPECT_EQ(r->answers[2].right, 1);
    EXPECT_FALSE(r->answers[2].correct);
    EXPECT_TRUE(r->answers[0].correct);
}

TEST_F(PupilApi, ResentResultIsAcknowledgedAgainAndCountedOnce)
{
    std::vector<int64_t> ids;
    std::string code = make_class("أ", {"عمر", "سارة"}, &ids);
    json record = quiz_record("same-id-123", code, ids[0]);
    auto first = post(record);
    ASSERT_EQ(first->status, 200);
    // Again at once, and again after the server started anew on the same file.
    auto second = post(record);
    stop_server();
    service = std::make_unique<classroom::Service>(*store, [this] { return now; });
    start_server();
    auto third = post(record);
    for (auto* res : {&second, &third}) {
        ASSERT_EQ((*res)->status, 200) << (*res)->body;
        json reply = json::parse((*res)->body);
        EXPECT_EQ(reply["status"], "already recorded");
        EXPECT_EQ(reply["result"], json::parse(first->body)["result"]);
    }
    int64_t class_id = store->class_by_code(code)->id;
    EXPECT_EQ(store->count_results(class_id, 0, {}), 1);

    // The same id for another pupil is a fault of the device, not a resend.
    record["pupil"] = ids[1];
    auto other = post(record);
    EXPECT_EQ(other->status, 409) << other->body;
    EXPECT_EQ(store->count_results(class_id, 0, {}), 1);
}

TEST_F(PupilApi, OnlyAPupilOfTheCodesClassMayPost)
{
    std::vector<int64_t> a, b;
    std::string code_a = make_class("أ", {"عمر"}, &a);
    std::string code_b = make_class("ب", {"سارة"}, &b);
    EXPECT_EQ(post(quiz_record("cross-class-1", code_a, b[0]))->status, 403);
    EXPECT_EQ(post(quiz_record("no-such-pupil", code_a, 999))->status, 403);
    EXPECT_EQ(post(quiz_record("no-such-code1", "ZZZZ-ZZZZ", a[0]))->status, 403);
    // A pupil removed from the class posts no more, yet a resend of what was
    // stored before is still acknowledged, so that the device can drop it.
    ASSERT_EQ(post(quiz_record("before-remove", code_a, a[0]))->status, 200);
    service->remove_pupil(teacher, store->class_by_code(code_a)->id, a[0]);
    EXPECT_EQ(post(quiz_record("after-remove1", code_a, a[0]))->status, 403);
    auto again = post(quiz_record("before-remove", code_a, a[0]));
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(store->count_results(store->class_by_code(code_b)->id, 0, {}), 0);
}

struct BadCase {
    const char* name;
    std::function<void(json&)> change; // applied to a good record
    const char* message;               // a part of the error's text
};

TEST_F(PupilApi, BadRecordsAreRefusedWith400AndChangeNothing)
{
    std::vector<int64_t> ids;
    std::string code = make_class("أ", {"عمر"}, &ids);
    const std::string long_text(201, 'x');
    const BadCase cases[] = {
        {"no id", [](json& r) { r.erase("id"); }, "id is missing"},
        {"short id", [](json& r) { r["id"] = "abc"; }, "id is too short"},
        {"id with a slash", [](json& r) { r["id"] = "abcd/efgh"; }, "id may hold only"},
        {"id a number", [](json& r) { r["id"] = 12345678; }, "id must be a string"},
        {"unknown field", [](json& r) { r["teacher"] = true; }, "unknown field \"teacher\""},
        {"code not a code", [](json& r) { r["class_code"] = "hello"; }, "class_code is not a class code"},
        {"pupil zero", [](json& r) { r["pupil"] = 0; }, "pupil must be from 1"},
        {"pupil a text", [](json& r) { r["pupil"] = "12"; }, "pupil must be a whole number"},
        {"pupil a fraction", [](json& r) { r["pupil"] = 1.5; }, "pupil must be a whole number"},
        {"empty bank", [](json& r) { r["bank"] = ""; }, "bank is empty"},
        {"control character",
         [](json& r) {
             r["grade"] = "a\x01"
                          "b";
         },
         "grade holds a control character"},
        {"question too long", [&](json& r) { r["questions"][0]["question"] = long_text; },
         "questions[0].question is longer than 200"},
        {"fewer questions than counted", [](json& r) { r["questions"].erase(2); }, "question_count says 3"},
        {"no questions",
         [](json& r) {
             r["question_count"] = 0;
             r["questions"] = json::array();
         },
         "question_count must be from 1"},
        {"too many questions", [](json& r) { r["question_count"] = 101; }, "question_count must be from 1 to 100"},
        {"questions an object", [](json& r) { r["questions"] = json::object(); }, "questions must be an array"},
        {"one choice", [](json& r) { r["questions"][1]["choices"] = {"x"}; }, "choices must be an array of 2 to 6"},
        {"choice a number", [](json& r) { r["questions"][1]["choices"][0] = 5; }, "choices must be an array"},
        {"chosen out of range", [](json& r) { r["questions"][1]["chosen"] = 3; },
         "questions[1].chosen must be from 0 to 2"},
        {"right negative", [](json& r) { r["questions"][1]["right"] = -1; }, "questions[1].right must be from 0"},
        {"correct but not chosen", [](json& r) { r["questions"][2]["correct"] = true; },
         "correct must say whether chosen is the right answer"},
        {"correct a number", [](json& r) { r["questions"][2]["correct"] = 0; }, "correct must be true or false"},
        {"score not the rounded share", [](json& r) { r["score"] = 66; }, "score is 66, but 2 right of 3 make 67"},
        {"score over 100", [](json& r) { r["score"] = 101; }, "score must be from 0 to 100"},
        {"time without zone", [](json& r) { r["started"] = "2027-01-04T08:10:00"; }, "started is not a time"},
        {"no such day", [](json& r) { r["ended"] = "2027-02-29T08:10:00Z"; }, "ended is not a time"},
        {"ended before started", [](json& r) { r["ended"] = "2027-01-04T08:09:59Z"; }, "ended is before started"},
        {"offset puts it before", [](json& r) { r["ended"] = "2027-01-04T10:14:31+03:00"; }, "ended is before started"},
        {"a week and more", [](json& r) { r["ended"] = "2027-01-12T08:10:00Z"; }, "more than a week"},
        {"an array",
         [](json& r) {
             r = json::array({1, 2});
         },
         "must be a JSON object"},
    };
    for (const auto& c : cases) {
        json record = quiz_record("bad-record-" + std::to_string(&c - cases), code, ids[0]);
        c.change(record);
        auto res = post(record);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, 400) << c.name << ": " << res->body;
        EXPECT_NE(json::parse(res->body)["error"].get<std::string>().find(c.message), std::string::npos)
            << c.name << ": " << res->body;
    }
    // Bodies that are no JSON, or not UTF-8, or too large.
    std::string good = quiz_record("raw-record-1", code, ids[0]).dump();
    std::string latin1 = good;
    latin1.replace(latin1.find("جيد"), 6, "\xe9t\xe9\x20\x20\x20");
    std::string overlong = good;
    overlong.replace(overlong.find("جيد"), 6, "\xc0\xaf\x20\x20\x20\x20");
    const std::pair<std::string, int> raw[] = {
        {"", 400}, {"{\"id\":", 400}, {latin1, 400}, {overlong, 400}, {std::string(300 * 1024, ' '), 413}};
    for (const auto& [body, status] : raw) {
        auto res = client->Post("/api/v1/results", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, status) << body.substr(0, 40);
        if (status == 400) {
            EXPECT_TRUE(json::accept(res->body)) << res->body;
        }
    }
    EXPECT_EQ(store->count_results(store->class_by_code(code)->id, 0, {}), 0);
    EXPECT_EQ(post(json::parse(good))->status, 200); // and the good one goes in
}

TEST_F(PupilApi, PostsThatArriveTogetherAreEachStoredOnce)
{
    std::vector<int64_t> ids;
    std::string code = make_class("أ", {"عمر", "سارة", "ليلى", "يوسف"}, &ids);
    constexpr int devices = 24, per_device = 10;
    std::atomic<int> recorded{0}, again{0}, failed{0};
    std::vector<std::thread> threads;
    for (int d = 0; d < devices; ++d) {
        threads.emplace_back([&, d] {
            httplib::Client c("127.0.0.1", port);
            for (int i = 0; i < per_device; ++i) {
                // Every device sends each record twice, as after a lost answer.
                json record = quiz_record("dev" + std::to_string(d) + "-quiz" + std::to_string(i), code,
                                          ids[static_cast<size_t>(d) % ids.size()], 10, i);
                for (int k = 0; k < 2; ++k) {
                    auto res = c.Post("/api/v1/results", record.dump(), "application/json");
                    if (!res || res->status != 200) {
                        ADD_FAILURE() << (res ? std::to_string(res->status) + " " + res->body
                                              : httplib::to_string(res.error()));
                        ++failed;
                        continue;
                    }
                    (json::parse(res->body)["status"] == "recorded" ? recorded : again)++;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(recorded, devices * per_device);
    EXPECT_EQ(again, devices * per_device);
    EXPECT_EQ(store->count_results(store->class_by_code(code)->id, 0, {}), devices * per_device);
}

} // namespace
