// The desktop's results on their way to the class: the queue file (cut
// lines, removal after acknowledgement, refusals), the settings, and
// examrun run headless against the real server on loopback.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "fixture.h"
#include "platform/results.h"
#include "platform/results_queue.h"
#include "tests/quiz/quiz_run.h"
#include "tools/layout/layout_text.h"

using namespace classroom_test;

namespace {

std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void spit(const std::filesystem::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

pc::queued_result queued(const std::string& id, const std::string& code = "K7QM2XPA", const std::string& pupil = "12")
{
    pc::quiz_result r;
    r.bank = "landex.qes";
    r.question_count = 1;
    r.score = 100;
    r.grade = "ممتاز";
    r.started = 1799049600; // 2027-01-04T08:00:00Z
    r.ended = r.started + 30;
    r.questions.push_back({7, "ما عاصمة الأردن", {"عمان", "دمشق", "بيروت"}, 0, 0});
    return {id, code, pupil, pc::result_json(r, id)};
}

std::vector<std::string> ids_of(const std::vector<pc::queued_result>& v)
{
    std::vector<std::string> out;
    for (const auto& r : v) out.push_back(r.id);
    return out;
}

class QueueFile : public ::testing::Test {
protected:
    void SetUp() override { dir = scratch_dir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path() const { return (dir / pc::result_queue_file).string(); }
    std::filesystem::path dir;
};

// A crash in the middle of an append leaves a cut last line: only that line
// is lost, and the next record starts a line of its own.
TEST_F(QueueFile, ACutLastLineIsDroppedAloneAndTheNextRecordIsWhole)
{
    for (const char* id : {"aaaaaaaa", "bbbbbbbb", "cccccccc"})
        ASSERT_TRUE(pc::append_result(path(), queued(id), nullptr));
    std::string whole = slurp(path());
    spit(path(), whole.substr(0, whole.size() - 40)); // the third line cut short
    int dropped = -1;
    EXPECT_EQ(ids_of(pc::read_results(path(), &dropped)), (std::vector<std::string>{"aaaaaaaa", "bbbbbbbb"}));
    EXPECT_EQ(dropped, 1);
    ASSERT_TRUE(pc::append_result(path(), queued("dddddddd"), nullptr));
    EXPECT_EQ(ids_of(pc::read_results(path(), &dropped)),
              (std::vector<std::string>{"aaaaaaaa", "bbbbbbbb", "dddddddd"}));
    EXPECT_EQ(dropped, 1);
}

// Every line carries its own check: a byte changed anywhere in a line (its
// record, its id, the pupil) loses that line only.
TEST_F(QueueFile, AnAlteredLineFailsItsCheck)
{
    pc::queued_result r = queued("aaaaaaaa");
    std::string line = pc::queue_line(r);
    pc::queued_result back;
    ASSERT_TRUE(pc::parse_queue_line(line, back));
    EXPECT_EQ(back.id, r.id);
    EXPECT_EQ(back.pupil, r.pupil);
    EXPECT_EQ(back.json, r.json);
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{14}, line.size() / 2, line.size() - 1}) {
        std::string bad = line;
        bad[at] = static_cast<char>(bad[at] ^ 0x01);
        EXPECT_FALSE(pc::parse_queue_line(bad, back)) << "byte " << at;
    }
    spit(path(), pc::queue_line(queued("bbbbbbbb")) + "\n" + line.substr(0, 20) + "X" + line.substr(21) + "\n" +
                     pc::queue_line(queued("cccccccc")) + "\n");
    int dropped = 0;
    EXPECT_EQ(ids_of(pc::read_results(path(), &dropped)), (std::vector<std::string>{"bbbbbbbb", "cccccccc"}));
    EXPECT_EQ(dropped, 1);
}

TEST_F(QueueFile, RemovalKeepsTheOthersInOrderAndTheLastRemovesTheFile)
{
    for (const char* id : {"aaaaaaaa", "bbbbbbbb", "cccccccc"})
        ASSERT_TRUE(pc::append_result(path(), queued(id), nullptr));
    ASSERT_TRUE(pc::remove_results(path(), {"bbbbbbbb"}, nullptr));
    EXPECT_EQ(ids_of(pc::read_results(path())), (std::vector<std::string>{"aaaaaaaa", "cccccccc"}));
    ASSERT_TRUE(pc::remove_results(path(), {"aaaaaaaa", "cccccccc"}, nullptr));
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST(ResultJson, TheRecordTheServerTakes)
{
    pc::queued_result q = queued("5b0e7c52-9f8e-4d7e-bb51-9d0a2c1f3e44");
    json j = json::parse(pc::result_body(q, 12));
    EXPECT_EQ(j["class_code"], "K7QM2XPA");
    EXPECT_EQ(j["pupil"], 12);
    EXPECT_EQ(j["id"], "5b0e7c52-9f8e-4d7e-bb51-9d0a2c1f3e44");
    EXPECT_EQ(j["started"], "2027-01-04T08:00:00Z");
    EXPECT_EQ(j["ended"], "2027-01-04T08:00:30Z");
    EXPECT_EQ(j["questions"][0]["choices"][1], "دمشق");
    EXPECT_EQ(j["questions"][0]["correct"], true);
    // Quotes, backslashes and control characters are escaped.
    EXPECT_EQ(json::parse(pc::json_string("a\"b\\c\n\x01")), "a\"b\\c\n\x01");
    std::string a = pc::new_result_id(), b = pc::new_result_id();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 36u);
}

TEST(ResultSending, WhatEachAnswerMeans)
{
    using pc::send_outcome;
    struct {
        int status;
        send_outcome outcome;
    } cases[] = {{200, send_outcome::acknowledged}, {400, send_outcome::refused}, {403, send_outcome::refused},
                 {409, send_outcome::refused},      {413, send_outcome::refused}, {0, send_outcome::retry},
                 {429, send_outcome::retry},        {500, send_outcome::retry},   {503, send_outcome::retry}};
    for (const auto& c : cases) EXPECT_EQ(pc::outcome_of_status(c.status), c.outcome) << c.status;
}

TEST(ClassroomSettings, AllThreeOrNoneAndEachUsable)
{
    struct {
        const char *server, *code, *pupil;
        bool set, error;
    } cases[] = {
        {"", "", "", false, false},
        {"http://127.0.0.1:8090", "K7QM-2XPA", "سارة", true, false},
        {"https://school.example:443/", "k7qm 2xpa", "12", true, false},
        {"http://127.0.0.1:8090", "", "12", false, true},
        {"", "K7QM-2XPA", "12", false, true},
        {"ftp://127.0.0.1", "K7QM-2XPA", "12", false, true},
        {"http://127.0.0.1:8090/api?x", "K7QM-2XPA", "12", false, true},
        {"http://127.0.0.1:8090", "K7QM-2XP", "12", false, true},
        {"http://127.0.0.1:8090", "K7QM-2XP!", "12", false, true},
        {"http://127.0.0.1:8090", "K7QM-2XPA", "a\tb", false, true},
    };
    for (const auto& c : cases) {
        ::setenv("TELLORA_CLASSROOM", c.server, 1);
        ::setenv("TELLORA_CLASS_CODE", c.code, 1);
        ::setenv("TELLORA_PUPIL", c.pupil, 1);
        std::string error;
        pc::classroom_settings s = pc::read_classroom_settings(&error);
        EXPECT_EQ(s.set, c.set) << c.server << " " << c.code << " " << c.pupil;
        EXPECT_EQ(!error.empty(), c.error) << c.server << " " << c.code << " " << c.pupil << ": " << error;
    }
    for (const char* v : {"TELLORA_CLASSROOM", "TELLORA_CLASS_CODE", "TELLORA_PUPIL"}) ::unsetenv(v);
}

// The queue against the real server: each record leaves it only once the
// server has acknowledged it; one it refuses for good goes aside.
class QueueToServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        code = make_class("الصف السابع", {"سارة", "عمر"}, &pupils);
        home = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        ::setenv("TELLORA_CLASSROOM", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
        ::setenv("TELLORA_CLASS_CODE", code.c_str(), 1);
    }
    void TearDown() override
    {
        for (const char* v : {"TELLORA_CLASSROOM", "TELLORA_CLASS_CODE", "TELLORA_PUPIL"}) ::unsetenv(v);
        std::filesystem::current_path(home);
        ServerFixture::TearDown();
    }
    int stored() { return store->count_results(store->class_by_code(code)->id, 0, {}); }
    std::string code;
    std::vector<int64_t> pupils;
    std::filesystem::path home;
};

TEST_F(QueueToServer, SentOnceEachEvenWhenTheServerHadOneAlready)
{
    std::string sara = std::to_string(pupils[0]);
    for (const char* id : {"aaaaaaaa", "bbbbbbbb"})
        ASSERT_TRUE(pc::append_result(pc::result_queue_file, queued(id, code, sara), nullptr));
    // The answer to an earlier send of the first was lost: it is there already.
    ASSERT_EQ(post(json::parse(pc::result_body(queued("aaaaaaaa", code, sara), pupils[0])))->status, 200);
    ::setenv("TELLORA_PUPIL", sara.c_str(), 1);
    pc::send_waiting_results();
    EXPECT_FALSE(std::filesystem::exists(pc::result_queue_file));
    EXPECT_EQ(stored(), 2);
    pc::send_waiting_results(); // nothing left to send twice
    EXPECT_EQ(stored(), 2);
}

TEST_F(QueueToServer, APupilNamedIsFoundInTheClassAndARefusedRecordGoesAside)
{
    ASSERT_TRUE(pc::append_result(pc::result_queue_file, queued("aaaaaaaa", code, "عمر"), nullptr));
    ASSERT_TRUE(pc::append_result(pc::result_queue_file, queued("bbbbbbbb", code, "999999"), nullptr));
    ASSERT_TRUE(pc::append_result(pc::result_queue_file, queued("cccccccc", code, "no such pupil"), nullptr));
    ::setenv("TELLORA_PUPIL", "عمر", 1);
    pc::send_waiting_results();
    auto results = store->results(store->class_by_code(code)->id, 0, {}, 0, 0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].pupil_id, pupils[1]);
    // 999999 is no pupil of the class (403): kept aside, not sent again.
    EXPECT_EQ(ids_of(pc::read_results(pc::refused_results_file)), (std::vector<std::string>{"bbbbbbbb"}));
    // A name the class does not have waits: the teacher may add the pupil.
    EXPECT_EQ(ids_of(pc::read_results(pc::result_queue_file)), (std::vector<std::string>{"cccccccc"}));
}

TEST_F(QueueToServer, WithTheServerDownEverythingWaits)
{
    ASSERT_TRUE(pc::append_result(pc::result_queue_file, queued("aaaaaaaa", code, "12"), nullptr));
    // Once it serves (a stop before its loop began would not stop it).
    ASSERT_TRUE(client->Get("/api/v1/status"));
    stop_server();
    ::setenv("TELLORA_PUPIL", "12", 1);
    pc::send_waiting_results();
    EXPECT_EQ(ids_of(pc::read_results(pc::result_queue_file)), (std::vector<std::string>{"aaaaaaaa"}));
}

// --- examrun, headless, against the server ----------------------------------

std::string layout_of(const std::string& arabic)
{
    std::string out;
    EXPECT_TRUE(layout::to_layout(arabic, out)) << arabic;
    return out;
}

struct bank_question {
    const char* question;
    const char* choices[3];
    int answer;
};
const bank_question bank[] = {
    {"ما عاصمة الأردن", {"عمان", "دمشق", "بيروت"}, 0},
    {"ما عاصمة لبنان", {"القاهرة", "بيروت", "تونس"}, 1},
    {"ما عاصمة اليمن", {"الرباط", "الدوحة", "صنعاء"}, 2},
};

harness::options examrun_options(int port, const std::string& code, const std::string& pupil)
{
    std::vector<quiztest::record> records;
    for (const auto& q : bank)
        records.push_back({layout_of(q.question),
                           {layout_of(q.choices[0]), layout_of(q.choices[1]), layout_of(q.choices[2])},
                           q.answer});
    harness::options o = quiztest::with_bank(quiztest::bank_of(records));
    o.time = "2027-01-04T08:10:00";
    o.env["TELLORA_CLASSROOM"] = "http://127.0.0.1:" + std::to_string(port);
    o.env["TELLORA_CLASS_CODE"] = code;
    o.env["TELLORA_PUPIL"] = pupil;
    return o;
}

// Ten questions, each answered with the first choice, then the score screen
// left with Enter.
void take_a_quiz(harness::run& r)
{
    ASSERT_TRUE(r.sync());
    ASSERT_TRUE(quiztest::menu_shown(r));
    ASSERT_TRUE(r.step(quiztest::start_quiz));
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) {
        auto a = quiztest::answer(0);
        keys.insert(keys.end(), a.begin(), a.end());
    }
    ASSERT_TRUE(quiztest::steps(r, keys));
    ASSERT_TRUE(r.step({"wait 5000"}));
    ASSERT_TRUE(quiztest::score_shown(r));
    ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
    ASSERT_TRUE(quiztest::menu_shown(r));
}

void expect_each_answer(const classroom::Result& got)
{
    EXPECT_EQ(got.bank, "test.qes");
    EXPECT_EQ(got.question_count, 10);
    ASSERT_EQ(got.answers.size(), 10u);
    int right = 0;
    for (const classroom::Answer& a : got.answers) {
        ASSERT_GE(a.number, 1);
        ASSERT_LE(a.number, 3);
        const bank_question& q = bank[a.number - 1];
        EXPECT_EQ(a.question, q.question);
        EXPECT_EQ(a.choices, (std::vector<std::string>{q.choices[0], q.choices[1], q.choices[2]}));
        EXPECT_EQ(a.chosen, 0);
        EXPECT_EQ(a.right, q.answer);
        EXPECT_EQ(a.correct, q.answer == 0);
        right += a.correct;
    }
    EXPECT_EQ(got.score, right * 10);
    EXPECT_EQ(got.started, 1799050200); // 2027-01-04T08:10:00Z, the virtual clock's start
    EXPECT_GT(got.ended, got.started);
    EXPECT_LT(got.ended, got.started + 120);
}

// The server on loopback, which a test can stop and start again on its port.
class ExamrunToServer : public ServerFixture {
protected:
    void start_server_on(int at)
    {
        server = std::make_unique<classroom::ClassroomServer>(*service, classroom::ServerOptions{});
        port = server->bind("127.0.0.1", at);
        ASSERT_EQ(port, at);
        thread = std::thread([this] { server->listen(); });
    }
};

int prefixed(const std::vector<std::string>& events, const std::string& prefix)
{
    int n = 0;
    for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
}

TEST_F(ExamrunToServer, ExamrunsQuizArrivesWithEachAnswer)
{
    std::vector<int64_t> ids;
    std::string code = make_class("الصف الخامس", {"سارة"}, &ids);
    harness::run r("examrun", quiztest::test_args, examrun_options(port, code, "سارة"));
    take_a_quiz(r);
    int64_t class_id = store->class_by_code(code)->id;
    auto results = store->results(class_id, 0, {}, 0, 0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].pupil_id, ids[0]);
    auto one = store->result(class_id, results[0].id);
    ASSERT_TRUE(one);
    expect_each_answer(*one);
    EXPECT_TRUE(harness::has(r.events(), "result-queued " + one->uid));
    EXPECT_TRUE(harness::has(r.events(), "result-sent " + one->uid));
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/" + pc::result_queue_file));
}

// The server is away for the first quiz: its result waits in the queue, and
// goes (once) when examrun starts again with the server back.
TEST_F(ExamrunToServer, AResultWaitsWhileTheServerIsDownAndArrivesOnce)
{
    std::string code = make_class("الصف الخامس", {"سارة"});
    int64_t class_id = store->class_by_code(code)->id;
    int at = port;
    ASSERT_TRUE(client->Get("/api/v1/status")); // serving, so that it can be stopped
    stop_server();
    harness::options o = examrun_options(at, code, "سارة");
    std::string queue;
    {
        harness::run r("examrun", quiztest::test_args, o);
        take_a_quiz(r);
        EXPECT_TRUE(harness::has(r.events(), "results-waiting 1"));
        queue = harness::read_file(r.dir + "/" + pc::result_queue_file);
        ASSERT_FALSE(queue.empty());
        r.send("quit");
        r.exit_code();
    }
    start_server_on(at);
    o.files[pc::result_queue_file] = queue;
    harness::run again("examrun", quiztest::test_args, o);
    ASSERT_TRUE(again.sync());
    ASSERT_TRUE(quiztest::menu_shown(again));
    EXPECT_EQ(prefixed(again.events(), "result-sent "), 1);
    EXPECT_EQ(store->count_results(class_id, 0, {}), 1);
    take_a_quiz(again); // and the next quiz goes at once, as a second result
    EXPECT_EQ(store->count_results(class_id, 0, {}), 2);
    auto results = store->results(class_id, 0, {}, 0, 0);
    expect_each_answer(*store->result(class_id, results.back().id));
}

} // namespace
