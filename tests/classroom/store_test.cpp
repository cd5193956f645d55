// The store's engines and their migrations; the rules of the service above
// them that reach into the store (names, codes, the period of statistics).
#include "fixture.h"

#include <sqlite3.h>

#include <fstream>

using namespace classroom_test;
using classroom::Period;

namespace {

// Runs one statement on the database file with a connection of its own.
std::string sql_value(const std::filesystem::path& db, const std::string& sql)
{
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
        sqlite3_column_text(s, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else if (!s)
        out = std::string("error: ") + sqlite3_errmsg(h);
    sqlite3_finalize(s);
    sqlite3_close(h);
    return out;
}

class SqliteStore : public ::testing::Test {
protected:
    void SetUp() override { dir = scratch_dir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path db() const { return dir / "classroom.db"; }
    std::filesystem::path dir;
};

TEST_F(SqliteStore, OpensInWalWithEveryMigrationOnceAndKeepsItsData)
{
    {
        auto s = classroom::open_sqlite_store(db());
        EXPECT_EQ(s->schema_version(), classroom::sqlite_schema_version());
        int64_t t = s->set_password("teacher", "hash", false);
        ASSERT_TRUE(s->create_class(t, "أ", "ABCDEFGH", 1));
    }
    EXPECT_EQ(sql_value(db(), "PRAGMA journal_mode"), "wal");
    auto again = classroom::open_sqlite_store(db());
    EXPECT_EQ(again->schema_version(), classroom::sqlite_schema_version());
    EXPECT_EQ(sql_value(db(), "SELECT count(*) FROM schema_migrations"),
              std::to_string(classroom::sqlite_schema_version()));
    ASSERT_TRUE(again->class_by_code("ABCDEFGH"));
    EXPECT_EQ(again->class_by_code("ABCDEFGH")->name, "أ");
}

TEST_F(SqliteStore, ANewerSchemaIsRefusedWithAMessageAndLeftAsItWas)
{
    {
        auto s = classroom::open_sqlite_store(db());
        s->set_password("teacher", "hash", false);
    }
    sql_value(db(), "INSERT INTO schema_migrations (version, name, applied) VALUES (99, 'future', 0)");
    try {
        classroom::open_sqlite_store(db());
        FAIL() << "a schema of version 99 was opened";
    } catch (const classroom::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("version 99, newer than this program's"), std::string::npos) << e.what();
    }
    EXPECT_EQ(sql_value(db(), "SELECT max(version) FROM schema_migrations"), "99");
    EXPECT_EQ(sql_value(db(), "SELECT login FROM teachers"), "teacher");
}

TEST_F(SqliteStore, AFileThatIsNoDatabaseIsRefused)
{
    {
        std::ofstream f(db());
        f << "this is a letter, not a database, and it is long enough to have a header of its own";
    }
    EXPECT_THROW(classroom::open_sqlite_store(db()), classroom::StoreError);
}

class Rules : public ServerFixture {};

TEST_F(Rules, NamesAreTrimmedCheckedAndUniqueAmongAClassesPupils)
{
    int64_t c = service->create_class(teacher, "  السابع أ \t");
    EXPECT_EQ(store->class_of_teacher(teacher, c)->name, "السابع أ");
    EXPECT_THROW(service->create_class(teacher, "   "), classroom::BadInput);
    EXPECT_THROW(service->create_class(teacher, std::string(61, 'x')), classroom::BadInput);
    EXPECT_NO_THROW(service->create_class(teacher, std::string(60, 'x')));
    EXPECT_THROW(service->rename_class(teacher, c, "a\nb"), classroom::BadInput);
    EXPECT_THROW(service->add_pupil(teacher, c, "\xff\xfe"), classroom::BadInput);

    int64_t omar = service->add_pupil(teacher, c, "عمر");
    try {
        service->add_pupil(teacher, c, " عمر ");
        FAIL() << "a second pupil of the same name was added";
    } catch (const classroom::Refused& e) {
        EXPECT_EQ(e.status, 409);
    }
    // Once removed, the name is free again; the removed pupil keeps his id.
    service->remove_pupil(teacher, c, omar);
    int64_t again = service->add_pupil(teacher, c, "عمر");
    EXPECT_NE(again, omar);
    EXPECT_EQ(store->pupils(c).size(), 1u);
    // Another class may have its own Omar.
    int64_t other = service->create_class(teacher, "ب");
    EXPECT_NO_THROW(service->add_pupil(teacher, other, "عمر"));
}

TEST_F(Rules, ANewCodeLocksOutTheOldOne)
{
    std::vector<int64_t> ids;
    std::string code = make_class("أ", {"عمر"}, &ids);
    int64_t c = store->class_by_code(code)->id;
    EXPECT_EQ(classroom::normalise_code(classroom::display_code(code)), code);
    service->new_class_code(teacher, c);
    std::string fresh = store->class_of_teacher(teacher, c)->code;
    EXPECT_NE(fresh, code);
    EXPECT_FALSE(store->class_by_code(code));
    EXPECT_EQ(post(quiz_record("old-code-post", code, ids[0]))->status, 403);
    EXPECT_EQ(post(quiz_record("new-code-post", fresh, ids[0]))->status, 200);
}

TEST_F(Rules, HardestQuestionsComeFirstOverThePeriodWithTheirNewestText)
{
    std::vector<int64_t> ids;
    std::string code = make_class("أ", {"عمر", "سارة"}, &ids);
    int64_t c = store->class_by_code(code)->id;
    // Three quizzes of the same three questions: question 1 always right,
    // question 2 right once, question 3 never; the third quiz is a day later.
    auto quiz = [&](const std::string& id, int64_t pupil, std::vector<bool> right, const std::string& day,
                    const std::string& text3) {
        json r = quiz_record(id, code, pupil, 3, 0);
        int n = 0;
        for (size_t i = 0; i < 3; ++i) {
            r["questions"][i]["chosen"] = right[i] ? 1 : 0;
            r["questions"][i]["correct"] = bool(right[i]);
            n += right[i];
        }
        r["questions"][2]["question"] = text3;
        r["score"] = (n * 100 + 2) / 3;
        r["started"] = day + "T08:00:00Z";
        r["ended"] = day + "T08:05:00Z";
        ASSERT_EQ(post(r)->status, 200) << id;
    };
    quiz("quiz-one-aaaa", ids[0], {true, true, false}, "2027-01-04", "old text");
    quiz("quiz-two-aaaa", ids[1], {true, false, false}, "2027-01-04", "old text");
    quiz("quiz-three-aa", ids[1], {true, false, false}, "2027-01-05", "new text");

    auto all = store->question_stats(c, Period{});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].number, 3);
    EXPECT_EQ(all[0].answered_right, 0);
    EXPECT_EQ(all[0].asked, 3);
    EXPECT_EQ(all[0].question, "new text");
    EXPECT_EQ(all[0].choices.size(), 3u);
    EXPECT_EQ(all[1].number, 2);
    EXPECT_EQ(all[1].answered_right, 1);
    EXPECT_EQ(all[2].number, 1);

    // The first day only: question 2 was right one time in two.
    auto day = classroom::parse_time("2027-01-04T00:00:00Z").value();
    auto first = store->question_stats(c, Period{day, day + 86400});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].number, 2);
    EXPECT_EQ(first[1].asked, 2);
    EXPECT_EQ(first[1].answered_right, 1);

    auto sums = store->summaries(c, Period{});
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums[0].pupil.name, "سارة");
    EXPECT_EQ(sums[0].quizzes, 2);
    EXPECT_EQ(sums[0].best, 34);
    EXPECT_EQ(sums[1].quizzes, 1);
    EXPECT_EQ(sums[1].best, 67);
    EXPECT_EQ(store->results(c, ids[1], Period{}, 0, 0).front().uid, "quiz-three-aa"); // newest first
}

TEST(Times, RecordTimesAreReadAsWritten)
{
    using classroom::parse_time;
    EXPECT_EQ(parse_time("2027-01-04T08:10:00Z"), 1799050200);
    EXPECT_EQ(parse_time("2027-01-04T11:10:00+03:00"), 1799050200);
    EXPECT_EQ(parse_time("2027-01-04T08:10:00.123Z"), 1799050200);
    EXPECT_EQ(parse_time("2028-02-29T00:00:00Z").has_value(), true);
    for (const char* bad : {"2027-01-04 08:10:00Z", "2027-13-01T00:00:00Z", "1999-12-31T23:59:59Z",
                            "2027-01-04T08:10:00+3:00", "2027-01-04T08:10:00Zjunk", "2027-01-04T24:00:00Z"})
        EXPECT_FALSE(parse_time(bad)) << bad;
    EXPECT_EQ(classroom::format_time(1799050200), "2027-01-04T08:10:00Z");
}

} // namespace
