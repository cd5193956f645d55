// What each engine must keep exactly as it came, whichever engine it is
// (these tests run on SQLite and again on PostgreSQL).
#include "fixture.h"

#include <sqlite3.h>

#include <atomic>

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

namespace {

// One statement on the test's database with a connection of its own.
void raw_sql(const TestDatabase& db, const std::string& sql)
{
    if (db.postgresql()) {
        PGconn* c = PQconnectdb(db.where().c_str());
        PGresult* r = PQexec(c, sql.c_str());
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(c);
        ASSERT_TRUE(ok) << msg;
    } else {
        sqlite3* h = nullptr;
        sqlite3_open(db.where().c_str(), &h);
        char* err = nullptr;
        int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
        std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(h);
        ASSERT_EQ(rc, SQLITE_OK) << msg;
    }
}

TEST_F(Engine, ServersOpeningANewDatabaseTogetherMigrateItOnce)
{
    auto fresh_dir = scratch_dir();
    {
        TestDatabase fresh(fresh_dir);
        std::vector<std::thread> servers;
        std::atomic<int> opened{0};
        std::vector<std::string> errors(4);
        for (int i = 0; i < 4; ++i)
            servers.emplace_back([&, i] {
                try {
                    auto s = fresh.open();
                    if (s->schema_version() > 0) ++opened;
                } catch (const std::exception& e) {
                    errors[static_cast<size_t>(i)] = e.what();
                }
            });
        for (auto& t : servers) t.join();
        EXPECT_EQ(opened, 4) << errors[0] << errors[1] << errors[2] << errors[3];
        auto s = fresh.open();
        int64_t t = s->set_password("teacher", "hash", false);
        EXPECT_TRUE(s->create_class(t, "أ", "ABCDEFGH", 1));
    }
    std::filesystem::remove_all(fresh_dir);
}

TEST_F(Engine, ANewerSchemaIsRefusedWithAMessageAndLeftAsItWas)
{
    std::string code = make_class("الخامس", {"عمر"});
    int version = store->schema_version();
    raw_sql(*database, "INSERT INTO schema_migrations (version, name, applied) VALUES (99, 'future', 0)");
    try {
        database->open();
        ADD_FAILURE() << "a database of schema 99 was opened";
    } catch (const classroom::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
    raw_sql(*database, "DELETE FROM schema_migrations WHERE version = 99");
    EXPECT_EQ(database->open()->schema_version(), version);
    EXPECT_TRUE(store->class_by_code(code));
}

} // namespace
