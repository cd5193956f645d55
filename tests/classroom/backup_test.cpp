// Backups of the SQLite database: taken while pupils post, put back with
// every result, and a file that is not one refused with the database left
// as it was.
#include "classroom/backup.h"
#include "fixture.h"

#include <sqlite3.h>

#include <atomic>
#include <fstream>

using namespace classroom_test;

namespace {

// The program's own commands, run as a user would (paths of the test's folder).
int program(const std::string& args)
{
    return std::system((std::string(CLASSROOM_PROGRAM) + " " + args + " >/dev/null 2>&1").c_str());
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

class Backup : public ServerFixture {};

TEST_F(Backup, TakenWhilePupilsPostItIsRestoredWithEveryResult)
{
    std::vector<int64_t> pupils;
    std::string code = make_class("الخامس", {"عمر", "سارة"}, &pupils);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(post(quiz_record("before-" + std::to_string(i), code, pupils[i % 2], 4, i % 5))->status, 200);
    int64_t class_id = store->class_by_code(code)->id;
    auto before = store->results(class_id, 0, classroom::Period{}, 0, 0);

    // Pupils keep posting while the copy is taken.
    std::atomic<bool> stop{false};
    std::thread devices([&] {
        httplib::Client c("127.0.0.1", port);
        for (int i = 0; i < 2000 && !stop; ++i)
            c.Post("/api/v1/results", quiz_record("during-" + std::to_string(i), code, pupils[i % 2], 4, 2).dump(),
                   "application/json");
    });
    auto file = dir / "backup.db";
    EXPECT_EQ(program("backup " + quoted(file) + " --db " + quoted(dir / "classroom.db")), 0);
    stop = true;
    devices.join();

    // Put back into a database of its own, through the program.
    auto other = dir / "restored" / "classroom.db";
    ASSERT_EQ(program("restore " + quoted(file) + " --db " + quoted(other)), 0);
    auto restored = classroom::open_sqlite_store(other.string());
    auto after = restored->results(class_id, 0, classroom::Period{}, 0, 0);
    ASSERT_GE(after.size(), before.size());
    for (const auto& r : before) {
        auto got = restored->result(class_id, r.id);
        ASSERT_TRUE(got) << r.uid;
        EXPECT_EQ(got->uid, r.uid);
        EXPECT_EQ(got->score, r.score);
        EXPECT_EQ(got->answers.size(), 4u);
    }
    // The copy is of one moment: each result in it is whole.
    for (const auto& r : after) EXPECT_EQ(restored->result(class_id, r.id)->answers.size(), 4u) << r.uid;
    EXPECT_TRUE(restored->class_by_code(code));

    // Put back over the database it came from, which has gone on since: it
    // holds the backup's results again, and what it held is kept beside it.
    stop_server();
    ASSERT_EQ(post(quiz_record("after-the-backup", code, pupils[0])).error(), httplib::Error::Connection);
    service->post_result(quiz_record("after-the-backup", code, pupils[0]));
    int now_held = store->count_results(class_id, 0, classroom::Period{});
    ASSERT_EQ(program("restore " + quoted(file) + " --db " + quoted(dir / "classroom.db")), 0);
    EXPECT_EQ(
        classroom::open_sqlite_store((dir / "classroom.db").string())->count_results(class_id, 0, classroom::Period{}),
        static_cast<int>(after.size()));
    EXPECT_EQ(classroom::open_sqlite_store((dir / "classroom.db.before-restore").string())
                  ->count_results(class_id, 0, classroom::Period{}),
              now_held);
}

TEST_F(Backup, AFileThatIsNotOneIsRefusedAndTheDatabaseStaysAsItWas)
{
    std::string code = make_class("الخامس", {"عمر"});
    auto db = dir / "classroom.db";
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    // An SQLite database of someone else's.
    auto foreign = dir / "foreign.db";
    {
        sqlite3* h = nullptr;
        sqlite3_open(foreign.c_str(), &h);
        sqlite3_exec(h, "CREATE TABLE notes (x TEXT); INSERT INTO notes VALUES ('x')", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    // A backup of ours cut short.
    classroom::backup_database(db.string(), (dir / "whole.db").string());
    std::string whole;
    {
        std::ifstream f(dir / "whole.db", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(f), {});
    }
    for (const auto& bad : {dir / "missing.db", write("empty.db", ""), write("text.db", "TELLORA-LESSONS 1\n"),
                            write("cut.db", whole.substr(0, whole.size() / 2)), foreign}) {
        EXPECT_THROW(classroom::restore_database(bad.string(), db.string()), classroom::StoreError) << bad;
        EXPECT_NE(program("restore " + quoted(bad) + " --db " + quoted(db)), 0) << bad;
    }
    EXPECT_TRUE(store->class_by_code(code));
    EXPECT_FALSE(std::filesystem::exists(dir / "classroom.db.before-restore"));
}

} // namespace
