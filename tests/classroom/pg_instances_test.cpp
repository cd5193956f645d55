// Two tellora-classroom processes on one PostgreSQL database, as behind a
// load balancer: the teacher's session opened on one serves on the other,
// pupils' devices post to either, and when one is killed with SIGKILL in the
// middle they carry on through the other, nothing lost and nothing counted
// twice (each record keeps the id the device gave it).
#include "fixture.h"
#include "server_process.h"

#include <atomic>
#include <mutex>
#include <set>

using namespace classroom_test;

namespace {

constexpr const char* password = "correct horse battery";

std::string csrf_of(const std::string& page)
{
    const std::string mark = "name=\"csrf\" value=\"";
    auto at = page.find(mark);
    return at == std::string::npos ? std::string() : page.substr(at + mark.size(), 64);
}

TEST(TwoServers, ServeOneClassAndCarryOnWhenOneIsKilled)
{
    auto dir = scratch_dir();
    TestDatabase db(dir);
    ASSERT_TRUE(db.postgresql()) << "these tests run on PostgreSQL (TELLORA_TEST_PG)";
    auto store = db.open();
    std::string code;
    int64_t class_id;
    std::vector<int64_t> pupils;
    {
        classroom::Service service(*store);
        int64_t t = store->set_password(classroom::teacher_login, classroom::hash_password(password), false);
        class_id = service.create_class(t, "الخامس أ");
        for (const char* n : {"عمر", "سارة", "ليلى", "يوسف", "مريم", "خالد"})
            pupils.push_back(service.add_pupil(t, class_id, n));
        code = store->class_of_teacher(t, class_id)->code;
    }
    ServerProcess servers[2] = {start_server_process(CLASSROOM_PROGRAM, db.where()),
                                start_server_process(CLASSROOM_PROGRAM, db.where())};
    httplib::Client a("127.0.0.1", servers[0].port), b("127.0.0.1", servers[1].port);

    // The teacher logs in on one and works on the other: the session and
    // its CSRF token are the database's, not a process's.
    auto login = a.Post("/teacher/login", httplib::Params{{"password", password}});
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, 303);
    std::string set = login->get_header_value("Set-Cookie");
    httplib::Headers cookie{{"Cookie", set.substr(0, set.find(';'))}};
    auto home = a.Get("/teacher/", cookie);
    ASSERT_EQ(home->status, 200);
    std::string csrf = csrf_of(home->body);
    auto added = b.Post("/teacher/classes/" + std::to_string(class_id) + "/pupils", cookie,
                        httplib::Params{{"csrf", csrf}, {"name", "نور"}});
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 303) << added->body;
    EXPECT_EQ(store->pupils(class_id).size(), pupils.size() + 1);
    // The class's code is found through either.
    EXPECT_EQ(a.Get("/api/v1/classes/" + code)->status, 200);
    EXPECT_EQ(b.Get("/api/v1/classes/" + code)->status, 200);

    // Devices post to either server in turn, resend some records through the
    // other, and after a failure try the other until acknowledged.
    constexpr int devices = 16, per_device = 60;
    std::atomic<int> acks{0}, failures{0};
    std::mutex mutex;
    std::set<std::string> acknowledged;
    std::vector<std::thread> threads;
    for (int d = 0; d < devices; ++d) {
        threads.emplace_back([&, d] {
            std::unique_ptr<httplib::Client> clients[2];
            for (int k = 0; k < 2; ++k) {
                clients[k] = std::make_unique<httplib::Client>("127.0.0.1", servers[k].port);
                clients[k]->set_connection_timeout(2);
                clients[k]->set_read_timeout(5);
            }
            for (int i = 0; i < per_device; ++i) {
                std::string id = "dev" + std::to_string(d) + "-rec" + std::to_string(i);
                std::string body =
                    quiz_record(id, code, pupils[static_cast<size_t>(d) % pupils.size()], 5, i % 6).dump();
                int at = (d + i) % 2;
                int sends = i % 7 == 0 ? 2 : 1; // a resend, as after a lost answer
                for (int attempt = 0; sends > 0 && attempt < 200; ++attempt) {
                    auto res = clients[at]->Post("/api/v1/results", body, "application/json");
                    if (res && res->status == 200) {
                        --sends;
                        if (sends == 0) {
                            std::lock_guard lock(mutex);
                            acknowledged.insert(id);
                            ++acks;
                        }
                    } else {
                        ++failures;
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                    at = 1 - at;
                }
            }
        });
    }
    // Killed in the middle, posts in flight.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (acks < devices * per_device / 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop_server_process(servers[0], SIGKILL);
    for (auto& t : threads) t.join();
    int killed_at_least_after = devices * per_device / 3;

    EXPECT_EQ(acknowledged.size(), static_cast<size_t>(devices * per_device));
    EXPECT_GE(acks.load(), killed_at_least_after);
    EXPECT_GT(failures.load(), 0) << "the kill came after every post: nothing was tried against it";
    // Each record once, whole.
    EXPECT_EQ(store->count_results(class_id, 0, classroom::Period{}), devices * per_device);
    for (const auto& r : store->results(class_id, 0, classroom::Period{}, 0, 0))
        ASSERT_EQ(store->result(class_id, r.id)->answers.size(), 5u) << r.uid;

    // The teacher, whose session began on the killed server, reads everything
    // through the other.
    auto csv = b.Get("/teacher/classes/" + std::to_string(class_id) + "/results.csv", cookie);
    ASSERT_TRUE(csv);
    ASSERT_EQ(csv->status, 200);
    size_t lines = 0;
    for (char c : csv->body) lines += c == '\n';
    EXPECT_EQ(lines, static_cast<size_t>(devices * per_device) + 1); // and the heading

    stop_server_process(servers[1], SIGTERM);
    store.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
