// classroom_soak [SECONDS] [PUPILS] [THINK_MS]: a district's load on loopback.
//
// 1. A PostgreSQL 15 server of its own (tests/classroom/pg_cluster.sh, with
//    fsync on), two tellora-classroom processes on one database, PUPILS
//    (2000) simulated pupils posting quiz results of 10 questions for
//    SECONDS (60), each a new connection, THINK_MS (0) between a pupil's
//    results (the pupils' first results spread over the first THINK_MS). A pupil sends to one server until it fails,
//    then to the other, resending the same record (its id made on the device) until it is acknowledged. At half time
//    one server is killed with SIGKILL. Printed: acknowledged results a second, p50/p99 of the time from a record's
//    first sending to its acknowledgement, without and with the ten seconds after the kill, and the database's count
//    against the acknowledged count (they must be equal). The limit, measured after it on the same server: the same
//    records stored straight by the store over as many connections as the two servers hold (2 x 8), one commit each.
// 2. The same load on one server with SQLite (no kill), beside SQLite's own
//    limit (one writer, one durable commit each).
// Bounded in time and count, on 127.0.0.1 and a Unix socket only; the
// scratch folders are removed at the end.
#include "bench/classroom_load.h"
#include "classroom/pg_store.h"
#include "classroom/service.h"
#include "classroom/sqlite_store.h"
#include "tests/classroom/server_process.h"

#include <httplib.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

using namespace classroom;
using nlohmann::json;
using Steady = std::chrono::steady_clock;

namespace {

double seconds_since(Steady::time_point t0) { return std::chrono::duration<double>(Steady::now() - t0).count(); }

using classroom_load::percentile;
using classroom_load::record;
using classroom_test::ServerProcess;
using classroom_test::start_server_process;
using classroom_test::stop_server_process;

// The class of 50 pupils each, as many classes as it takes.
std::vector<std::pair<std::string, int64_t>> make_pupils(Store& store, int pupils)
{
    Service service(store);
    int64_t teacher = store.set_password(teacher_login, hash_password("soak password"), false);
    std::vector<std::pair<std::string, int64_t>> who;
    for (int c = 0; c * 50 < pupils; ++c) {
        int64_t k = service.create_class(teacher, "صف " + std::to_string(c + 1));
        std::string code = store.class_of_teacher(teacher, k)->code;
        for (int p = 0; p < 50 && c * 50 + p < pupils; ++p)
            who.emplace_back(code, service.add_pupil(teacher, k, "تلميذ " + std::to_string(p + 1)));
    }
    return who;
}

struct Ack {
    double at;      // seconds since the start, when acknowledged
    double latency; // ms from the first sending
};

struct LoadResult {
    std::vector<Ack> acks;
    size_t acknowledged = 0, unacknowledged = 0, failures = 0;
    double seconds = 0;
};

// The pupils' load on the servers' ports; kill(at) is called once at kill_at seconds.
LoadResult load(const std::vector<std::pair<std::string, int64_t>>& who, std::vector<int> ports, double seconds,
                int think_ms, double kill_at, const std::function<void()>& kill_one, const std::string& tag)
{
    std::atomic<bool> stopping{false};
    std::atomic<size_t> unacked{0}, failures{0};
    std::mutex mutex;
    LoadResult out;
    auto t0 = Steady::now();
    std::vector<std::thread> pupils;
    for (size_t d = 0; d < who.size(); ++d) {
        pupils.emplace_back([&, d] {
            std::vector<Ack> mine;
            size_t at = d % ports.size();
            // Pupils finish their quizzes at moments of their own, not all at once.
            if (think_ms > 0)
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(static_cast<int64_t>(d) * think_ms / static_cast<int64_t>(who.size())));
            for (int i = 0; !stopping && i < 100000; ++i) {
                std::string body =
                    record(tag + "-" + std::to_string(d) + "-" + std::to_string(i), who[d].first, who[d].second, i % 11)
                        .dump();
                auto first = Steady::now();
                bool acked = false;
                // Resent until acknowledged, for 15 s at most.
                while (!acked && seconds_since(first) < 15) {
                    httplib::Client c("127.0.0.1", ports[at]);
                    c.set_connection_timeout(2);
                    c.set_read_timeout(10);
                    auto res = c.Post("/api/v1/results", body, "application/json");
                    if (res && res->status == 200) {
                        acked = true;
                    } else {
                        ++failures;
                        at = (at + 1) % ports.size();
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                }
                if (!acked) {
                    ++unacked;
                    continue;
                }
                mine.push_back(
                    Ack{seconds_since(t0), std::chrono::duration<double, std::milli>(Steady::now() - first).count()});
                if (think_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(think_ms));
            }
            std::lock_guard lock(mutex);
            out.acks.insert(out.acks.end(), mine.begin(), mine.end());
        });
    }
    bool killed = false;
    while (seconds_since(t0) < seconds) {
        if (!killed && kill_at > 0 && seconds_since(t0) >= kill_at) {
            kill_one();
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stopping = true;
    out.seconds = seconds_since(t0);
    for (auto& t : pupils) t.join();
    out.acknowledged = out.acks.size();
    out.unacknowledged = unacked;
    out.failures = failures;
    return out;
}

void report(const LoadResult& r, double seconds, double kill_at)
{
    std::vector<double> all, outside;
    size_t in_time = 0;
    for (const auto& a : r.acks) {
        all.push_back(a.latency);
        if (a.at <= seconds) ++in_time;
        if (kill_at <= 0 || a.at < kill_at || a.at >= kill_at + 10) outside.push_back(a.latency);
    }
    std::printf("  acknowledged %zu (%zu not, %zu failed sendings retried)\n", r.acknowledged, r.unacknowledged,
                r.failures);
    std::printf("  %-44s %10.0f /s\n", "acknowledged results a second", static_cast<double>(in_time) / seconds);
    if (kill_at > 0)
        std::printf("  %-44s p50 %6.1f ms  p99 %6.1f ms\n", "latency outside the 10 s after the kill",
                    percentile(outside, 0.5), percentile(outside, 0.99));
    std::printf("  %-44s p50 %6.1f ms  p99 %6.1f ms\n", kill_at > 0 ? "latency with them" : "latency",
                percentile(all, 0.5), percentile(all, 0.99));
}

// The store's own rate: one record a commit, over `connections` threads.
double store_limit(Store& store, const std::vector<std::pair<std::string, int64_t>>& who, int connections,
                   double seconds)
{
    std::atomic<size_t> done{0};
    std::atomic<bool> stopping{false};
    std::vector<std::thread> threads;
    auto t0 = Steady::now();
    for (int k = 0; k < connections; ++k) {
        threads.emplace_back([&, k] {
            for (int i = 0; !stopping && i < 1000000; ++i) {
                size_t d = (static_cast<size_t>(k) * 7919 + static_cast<size_t>(i)) % who.size();
                json r =
                    record("limit-" + std::to_string(k) + "-" + std::to_string(i), who[d].first, who[d].second, i % 11);
                NewResult item = parse_result(r, 1800000000);
                item.result.pupil_id = who[d].second;
                store.add_results({item});
                ++done;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stopping = true;
    for (auto& t : threads) t.join();
    return static_cast<double>(done) / seconds_since(t0);
}

int64_t pg_count(const std::string& conninfo)
{
    PGconn* c = PQconnectdb(conninfo.c_str());
    PGresult* r = PQexec(c, "SELECT count(*) FROM results WHERE uid NOT LIKE 'limit-%'");
    int64_t n = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoll(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    PQfinish(c);
    return n;
}

int64_t pg_exec(const std::string& conninfo, const char* sql)
{
    PGconn* c = PQconnectdb(conninfo.c_str());
    PGresult* r = PQexec(c, sql);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) std::fprintf(stderr, "%s: %s", sql, PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(c);
    return ok ? 0 : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::clamp(std::atof(argv[1]), 4.0, 120.0) : 60.0;
    const int pupils = argc > 2 ? std::clamp(std::atoi(argv[2]), 2, 4000) : 2000;
    const int think_ms = argc > 3 ? std::clamp(std::atoi(argv[3]), 0, 60000) : 0;
    const double kill_at = seconds / 2;
    std::signal(SIGPIPE, SIG_IGN);

    std::string tmpl = (std::filesystem::temp_directory_path() / "tellora-soak-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    std::filesystem::path dir = tmpl;
    std::string state = (dir / "pg").string();
    std::string script = PG_CLUSTER_SCRIPT;
    if (std::system(("TELLORA_PG_FSYNC=on '" + script + "' start '" + state + "'").c_str()) != 0) {
        std::fprintf(stderr, "classroom_soak: the PostgreSQL server did not start\n");
        return 1;
    }
    int status = 0;
    try {
        std::string cluster;
        std::getline(std::ifstream(state), cluster);
        pg_exec(cluster, "CREATE DATABASE soak");
        std::string db = cluster + " dbname=soak";
        std::vector<std::pair<std::string, int64_t>> who;
        {
            auto store = open_pg_store(db);
            who = make_pupils(*store, pupils);
        }
        ServerProcess servers[2] = {start_server_process(CLASSROOM_PROGRAM, db),
                                    start_server_process(CLASSROOM_PROGRAM, db)};
        std::printf("1. PostgreSQL 15 (fsync on, synchronous_commit on), two tellora-classroom on 127.0.0.1:%d and "
                    ":%d\n   %d pupils, results of 10 questions, a connection each, %d ms between a pupil's "
                    "results, %.0f s; one server killed with SIGKILL at %.0f s\n",
                    servers[0].port, servers[1].port, pupils, think_ms, seconds, kill_at);
        LoadResult r = load(
            who, {servers[0].port, servers[1].port}, seconds, think_ms, kill_at,
            [&] { stop_server_process(servers[0], SIGKILL); }, "soak");
        stop_server_process(servers[0], SIGKILL);
        stop_server_process(servers[1], SIGTERM);
        report(r, seconds, kill_at);
        int64_t stored = pg_count(db);
        std::printf("  %-44s %10lld, acknowledged %zu: %s\n", "in the database", static_cast<long long>(stored),
                    r.acknowledged,
                    stored == static_cast<int64_t>(r.acknowledged) ? "equal" : "NOT EQUAL (a result lost or doubled)");
        if (stored != static_cast<int64_t>(r.acknowledged)) status = 1;
        double limit;
        {
            auto store = open_pg_store(db, 16);
            limit = store_limit(*store, who, 16, 10);
        }
        double rate = 0;
        for (const auto& a : r.acks) rate += a.at <= seconds ? 1 : 0;
        rate /= seconds;
        std::printf("  %-44s %10.0f /s  ratio %.2f (goal 0.5)\n", "limit: the store straight, 16 connections", limit,
                    limit > 0 ? rate / limit : 0);

        // SQLite: one server, the same load without the kill.
        std::filesystem::path sqlite = dir / "classroom.db";
        {
            auto store = open_sqlite_store(sqlite.string());
            who = make_pupils(*store, pupils);
        }
        ServerProcess one = start_server_process(CLASSROOM_PROGRAM, sqlite.string());
        std::printf("2. SQLite (WAL, synchronous=FULL), one tellora-classroom on 127.0.0.1:%d, the same load\n",
                    one.port);
        LoadResult s = load(
            who, {one.port}, seconds, think_ms, 0, [] {}, "soak");
        stop_server_process(one, SIGTERM);
        report(s, seconds, 0);
        auto store = open_sqlite_store(sqlite.string());
        int64_t held = 0;
        for (const auto& c : store->classes(store->teacher_by_login(teacher_login)->id))
            held += store->count_results(c.id, 0, Period{});
        std::printf("  %-44s %10lld, acknowledged %zu: %s\n", "in the database", static_cast<long long>(held),
                    s.acknowledged, held == static_cast<int64_t>(s.acknowledged) ? "equal" : "NOT EQUAL");
        double slimit = store_limit(*store, who, 1, 10);
        double srate = 0;
        for (const auto& a : s.acks) srate += a.at <= seconds ? 1 : 0;
        srate /= seconds;
        std::printf("  %-44s %10.0f /s  ratio %.2f\n", "limit: the store straight, one writer", slimit,
                    slimit > 0 ? srate / slimit : 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "classroom_soak: %s\n", e.what());
        status = 1;
    }
    if (std::system(("'" + script + "' stop '" + state + "'").c_str()) != 0)
        std::fprintf(stderr, "classroom_soak: the PostgreSQL server did not stop in order\n");
    std::filesystem::remove_all(dir);
    return status;
}
