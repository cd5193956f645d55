// classroom_bench [SECONDS] [PUPILS] [PACE_MS]: the school's server on loopback.
//
// 1. PUPILS simulated pupils (300) post quiz results of 10 questions for
//    SECONDS (10), each a new connection as a tablet makes it: acknowledged
//    results a second, the median and 99th percentile of their latency.
//    Twice: back to back (each pupil posts again as soon as it is answered,
//    so the server runs flat out and latency is the queue's), then paced
//    (each pupil posts once every PACE_MS, 100: 3,000 results a second
//    offered by 300 pupils, staggered). Beside them the limit: the same
//    records written straight into the same SQLite database by one writer,
//    one durable commit each.
// 2. The teacher's class page for 40 pupils with 500 results each: its time
//    beside the time of the store's query under it.
// Bounded in time and count, on 127.0.0.1 only, in a scratch folder it
// removes at the end.
#include "bench/classroom_load.h"
#include "classroom/server.h"
#include "classroom/sqlite_store.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

using namespace classroom;
using nlohmann::json;
using Steady = std::chrono::steady_clock;

namespace {

double ms_since(Steady::time_point t0) { return std::chrono::duration<double, std::milli>(Steady::now() - t0).count(); }

using classroom_load::percentile;
using classroom_load::record;

void ratio_line(const char* what, double value, const char* unit, const char* limit_what, double limit)
{
    std::printf("  %-34s %10.1f %-5s  limit %-32s %10.1f %-5s  ratio %.2f\n", what, value, unit, limit_what, limit,
                unit, limit > 0 ? value / limit : 0);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::clamp(std::atof(argv[1]), 1.0, 60.0) : 10.0;
    const int pupils = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 1000) : 300;
    const int pace_ms = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 60000) : 100;
    const size_t max_posts = 2'000'000;

    std::string tmpl = (std::filesystem::temp_directory_path() / "tellora-classroom-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    std::filesystem::path dir = tmpl;
    int status = 0;
    {
        auto store = open_sqlite_store((dir / "classroom.db").string());
        Service service(*store);
        int64_t teacher = store->set_password(teacher_login, hash_password("bench password"), false);
        ServerOptions options;
        ClassroomServer server(service, options);
        int port = server.bind("127.0.0.1", 0);
        std::thread listener([&] { server.listen(); });

        // The posting class: 30 pupils a class, as many classes as it takes.
        std::vector<std::pair<std::string, int64_t>> who;
        for (int c = 0; c * 30 < pupils; ++c) {
            int64_t k = service.create_class(teacher, "صف " + std::to_string(c + 1));
            std::string code = store->class_of_teacher(teacher, k)->code;
            for (int p = 0; p < 30 && c * 30 + p < pupils; ++p)
                who.emplace_back(code, service.add_pupil(teacher, k, "تلميذ " + std::to_string(p + 1)));
        }

        double load = 0;
        if (FILE* f = std::fopen("/proc/loadavg", "r")) {
            if (std::fscanf(f, "%lf", &load) != 1) load = 0;
            std::fclose(f);
        }
        std::printf("tellora-classroom on 127.0.0.1:%d, SQLite in WAL with synchronous=FULL, %d threads; "
                    "load average %.1f on %u cores\n",
                    port, options.threads, load, std::thread::hardware_concurrency());
        double direct_rate = 0;
        for (int pace : {0, pace_ms}) {
            if (pace == 0)
                std::printf(
                    "1. %d pupils posting results of 10 questions for %.0f s, a connection each, back to back\n",
                    pupils, seconds);
            else
                std::printf("1b. the same pupils, each posting once every %d ms (%.0f a second offered)\n", pace,
                            1000.0 * pupils / pace);
            std::atomic<bool> stop{false};
            const auto counts_before = service.writer_counts();
            const size_t stored_before = [&] {
                size_t n = 0;
                for (const auto& c : store->classes(teacher))
                    n += static_cast<size_t>(store->count_results(c.id, 0, {}));
                return n;
            }();
            std::atomic<size_t> posted{0}, failed{0};
            std::mutex lat_mutex;
            std::vector<double> latencies;
            std::vector<std::thread> devices;
            auto t0 = Steady::now();
            for (int d = 0; d < pupils; ++d) {
                devices.emplace_back([&, d] {
                    std::vector<double> mine;
                    // The load's own work kept small: each pupil's eleven bodies
                    // made once, the id put in for each post.
                    auto [code, id] = who[static_cast<size_t>(d)];
                    std::vector<std::pair<std::string, std::string>> bodies;
                    for (int right = 0; right <= 10; ++right) {
                        std::string b = record("IDIDIDIDID", code, id, right).dump();
                        size_t at = b.find("IDIDIDIDID");
                        bodies.emplace_back(b.substr(0, at), b.substr(at + 10));
                    }
                    // Paced pupils start staggered over one pace, so that they
                    // do not all post in the same instant.
                    auto next = t0 + std::chrono::microseconds(pace * 1000LL * d / pupils);
                    for (int i = 0; !stop && posted < max_posts; ++i) {
                        if (pace > 0) {
                            std::this_thread::sleep_until(next);
                            next += std::chrono::milliseconds(pace);
                            if (stop) break;
                        }
                        const auto& [head, tail] = bodies[static_cast<size_t>(i % 11)];
                        std::string body = head + "bench-" + std::to_string(pace) + "-" + std::to_string(d) + "-" +
                                           std::to_string(i) + tail;
                        httplib::Client c("127.0.0.1", port);
                        c.set_connection_timeout(5);
                        c.set_read_timeout(10);
                        auto t = Steady::now();
                        auto res = c.Post("/api/v1/results", body, "application/json");
                        if (res && res->status == 200) {
                            mine.push_back(ms_since(t));
                            ++posted;
                        } else {
                            ++failed;
                            if (failed < 5)
                                std::fprintf(stderr, "  a post failed: %s\n",
                                             res ? std::to_string(res->status).c_str()
                                                 : httplib::to_string(res.error()).c_str());
                        }
                    }
                    std::lock_guard lock(lat_mutex);
                    latencies.insert(latencies.end(), mine.begin(), mine.end());
                });
            }
            while (ms_since(t0) < seconds * 1000 && posted < max_posts)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            stop = true;
            for (auto& t : devices) t.join();
            double elapsed = ms_since(t0) / 1000;
            double http_rate = static_cast<double>(posted) / elapsed;
            size_t stored = 0;
            for (const auto& c : store->classes(teacher))
                stored += static_cast<size_t>(store->count_results(c.id, 0, {}));
            stored -= stored_before;

            // The limit: the same records, parsed as the server parses them, each
            // in a durable transaction of its own, straight into the store.
            if (pace == 0) {
                const double limit_seconds = std::min(seconds, 3.0);
                size_t direct = 0;
                auto t1 = Steady::now();
                while (ms_since(t1) < limit_seconds * 1000 && direct < max_posts) {
                    auto [code, id] = who[direct % who.size()];
                    NewResult r = parse_result(record("direct-" + std::to_string(direct), code, id, 7), 0);
                    store->add_results({r});
                    ++direct;
                }
                direct_rate = static_cast<double>(direct) / (ms_since(t1) / 1000);
            }

            auto counts = service.writer_counts();
            counts.results -= counts_before.results;
            counts.transactions -= counts_before.transactions;
            counts.busy_seconds -= counts_before.busy_seconds;
            std::printf("  acknowledged %zu (stored %zu), refused or failed %zu; %.1f results a transaction, "
                        "the writer busy %.0f%% of the time\n",
                        static_cast<size_t>(posted), stored, static_cast<size_t>(failed),
                        counts.transactions ? static_cast<double>(counts.results) / counts.transactions : 0.0,
                        100 * counts.busy_seconds / elapsed);
            ratio_line("results a second over HTTP", http_rate, "/s", "one commit each, straight", direct_rate);
            ratio_line("latency p50", percentile(latencies, 0.5), "ms", "goal", 20);
            ratio_line("latency p99", percentile(latencies, 0.99), "ms", "goal", 20);
            if (stored != posted) {
                std::printf("  FAULT: %zu acknowledged but %zu stored\n", static_cast<size_t>(posted), stored);
                status = 1;
            }
        }

        // 2. The class page of 40 pupils with 500 results each.
        std::printf("2. the class page of 40 pupils with 500 results each\n");
        int64_t big = service.create_class(teacher, "الصف الكبير");
        std::string big_code = store->class_of_teacher(teacher, big)->code;
        std::vector<int64_t> ids;
        for (int p = 0; p < 40; ++p) ids.push_back(service.add_pupil(teacher, big, "تلميذ " + std::to_string(p + 1)));
        std::vector<NewResult> batch;
        for (int p = 0; p < 40; ++p) {
            for (int i = 0; i < 500; ++i) {
                NewResult r = parse_result(record("page-" + std::to_string(p) + "-" + std::to_string(i), big_code,
                                                  ids[static_cast<size_t>(p)], i % 11),
                                           0);
                r.result.started += i * 3600;
                r.result.ended += i * 3600;
                batch.push_back(std::move(r));
                if (batch.size() == 1000) {
                    store->add_results(batch);
                    batch.clear();
                }
            }
        }
        LoginResult login = service.login("", "bench password", "bench");
        httplib::Client teacher_client("127.0.0.1", port);
        httplib::Headers cookie{{"Cookie", "tellora_teacher=" + login.token}};
        std::vector<double> page_ms, query_ms;
        size_t page_bytes = 0;
        for (int i = 0; i < 60; ++i) {
            auto t = Steady::now();
            auto res = teacher_client.Get("/teacher/classes/" + std::to_string(big), cookie);
            page_ms.push_back(ms_since(t));
            if (!res || res->status != 200) {
                std::printf("  FAULT: the class page answered %d\n", res ? res->status : -1);
                status = 1;
                break;
            }
            page_bytes = res->body.size();
            t = Steady::now();
            store->summaries(big, Period{});
            query_ms.push_back(ms_since(t));
        }
        std::printf("  %d results in the class, page of %zu bytes, 60 loads\n", store->count_results(big, 0, Period{}),
                    page_bytes);
        ratio_line("class page p50", percentile(page_ms, 0.5), "ms", "the store's query under it",
                   percentile(query_ms, 0.5));
        ratio_line("class page p50", percentile(page_ms, 0.5), "ms", "goal", 50);
        ratio_line("class page p99", percentile(page_ms, 0.99), "ms", "goal", 50);

        server.stop();
        listener.join();
    }
    std::filesystem::remove_all(dir);
    return status;
}
