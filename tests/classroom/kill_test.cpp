// The server killed with SIGKILL while pupils post: every result it
// acknowledged is in the database after, and the database opens, each time.
#include "fixture.h"
#include "server_process.h"

#include <sqlite3.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <set>

using namespace classroom_test;

namespace {

std::set<std::string> stored_ids(const std::filesystem::path& db, std::string& integrity, int& short_results)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    std::set<std::string> ids;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT uid FROM results", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) ids.insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &s, nullptr);
    integrity = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "?";
    sqlite3_finalize(s);
    // A result is stored whole with its answers, or not at all.
    sqlite3_prepare_v2(h,
                       "SELECT count(*) FROM results r WHERE r.question_count <> "
                       "(SELECT count(*) FROM answers a WHERE a.result_id = r.id)",
                       -1, &s, nullptr);
    sqlite3_step(s);
    short_results = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(h);
    return ids;
}

TEST(KilledServer, LosesNoAcknowledgedResultAndItsDatabaseOpens)
{
    auto dir = scratch_dir();
    auto db = dir / "classroom.db";
    std::string code;
    std::vector<int64_t> pupils;
    {
        auto store = classroom::open_sqlite_store(db.string());
        classroom::Service service(*store);
        int64_t t = store->set_password(classroom::teacher_login, "", false);
        int64_t c = service.create_class(t, "أ");
        for (const char* n : {"عمر", "سارة", "ليلى", "يوسف"}) pupils.push_back(service.add_pupil(t, c, n));
        code = store->class_of_teacher(t, c)->code;
    }
    std::set<std::string> acknowledged;
    std::mutex mutex;
    for (int round = 0; round < 3; ++round) {
        ServerProcess child = start_server_process(CLASSROOM_PROGRAM, db.string());
        std::atomic<bool> stop{false};
        std::atomic<int> acks{0};
        std::vector<std::thread> devices;
        for (int d = 0; d < 12; ++d) {
            devices.emplace_back([&, d] {
                httplib::Client c("127.0.0.1", child.port);
                c.set_read_timeout(5);
                for (int i = 0; i < 5000 && !stop; ++i) {
                    std::string id = "r" + std::to_string(round) + "-d" + std::to_string(d) + "-" + std::to_string(i);
                    json record = quiz_record(id, code, pupils[static_cast<size_t>(d) % pupils.size()], 10, i % 11);
                    auto res = c.Post("/api/v1/results", record.dump(), "application/json");
                    if (!res) break; // the server is gone
                    if (res->status == 200) {
                        std::lock_guard lock(mutex);
                        acknowledged.insert(id);
                        ++acks;
                    }
                }
            });
        }
        // The kill comes at a different moment each round, posts in flight.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (acks < 60 + 90 * round && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stop_server_process(child, SIGKILL);
        stop = true;
        for (auto& t : devices) t.join();
        ASSERT_GE(acks, 60 + 90 * round) << "round " << round << ": too few results were acknowledged in time";

        std::string integrity;
        int short_results = -1;
        auto stored = stored_ids(db, integrity, short_results);
        EXPECT_EQ(integrity, "ok") << "round " << round;
        EXPECT_EQ(short_results, 0) << "round " << round;
        int missing = 0;
        for (const auto& id : acknowledged) missing += stored.count(id) ? 0 : 1;
        EXPECT_EQ(missing, 0) << "round " << round << ": acknowledged results lost";
        std::cout << "round " << round << ": killed after " << acks << " acknowledged; " << acknowledged.size()
                  << " acknowledged in all, " << stored.size() << " stored\n";
    }
    // And the program opens it again (the next round did twice; once more
    // through the store, with its migrations).
    EXPECT_NO_THROW(classroom::open_sqlite_store(db.string()));
    std::filesystem::remove_all(dir);
}

} // namespace
