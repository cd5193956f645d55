// The classroom server as its tests meet it: a fresh database in a scratch
// folder, the real server on a free loopback port, an HTTP client.
#pragma once

#include "classroom/server.h"
#include "classroom/sqlite_store.h"
#include "pg_database.h"

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

namespace classroom_test {

using nlohmann::json;

inline std::filesystem::path scratch_dir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "tellora-classroom-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

// The store a test runs on: the SQLite file in the test's folder, or, when
// TELLORA_CLASSROOM_TEST_DB names a database (an argument of --db), that one.
inline std::unique_ptr<classroom::Store> open_test_store(const std::filesystem::path& dir)
{
    const char* db = std::getenv("TELLORA_CLASSROOM_TEST_DB");
    return classroom::open_store(db && *db ? std::string(db) : (dir / "classroom.db").string());
}

// A record as a device posts it: count questions, the first `right` of them right.
inline json quiz_record(const std::string& id, const std::string& code, int64_t pupil, int count = 3, int right = 2,
                        const std::string& bank = "landex.qes")
{
    json qs = json::array();
    for (int i = 0; i < count; ++i) {
        bool ok = i < right;
        qs.push_back({{"number", i + 1},
                      {"question", "ما عاصمة البلد " + std::to_string(i + 1) + "؟"},
                      {"choices", {"دمشق", "عمّان", "بيروت"}},
                      {"chosen", ok ? 1 : 2},
                      {"right", 1},
                      {"correct", ok}});
    }
    return json{{"id", id},
                {"class_code", code},
                {"pupil", pupil},
                {"bank", bank},
                {"question_count", count},
                {"score", count ? (right * 100 + count - 1) / count : 0},
                {"grade", "جيد"},
                {"started", "2027-01-04T08:10:00Z"},
                {"ended", "2027-01-04T08:14:31Z"},
                {"questions", qs}};
}

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = scratch_dir();
        database = std::make_unique<TestDatabase>(dir);
        store = database->open();
        service = std::make_unique<classroom::Service>(*store, [this] { return now; });
        start_server();
        teacher = store->set_password(classroom::teacher_login, "", false);
    }
    void TearDown() override
    {
        stop_server();
        service.reset();
        store.reset();
        database.reset();
        std::filesystem::remove_all(dir);
    }
    void start_server(classroom::ServerOptions options = {})
    {
        options.threads = 16;
        server = std::make_unique<classroom::ClassroomServer>(*service, options);
        port = server->bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_read_timeout(30);
        // Answered once the server is in its loop: a stop() that came before
        // would be lost, and the join in stop_server would wait forever.
        if (options.cert.empty()) {
            ASSERT_TRUE(client->Get("/api/v1/status")) << "the server does not answer";
        } else {
            httplib::SSLClient tls("127.0.0.1", port);
            tls.enable_server_certificate_verification(false);
            ASSERT_TRUE(tls.Get("/api/v1/status")) << "the server does not answer https";
        }
    }
    void stop_server()
    {
        if (!server) return;
        server->stop();
        thread.join();
        server.reset();
    }
    // A class with pupils; returns its code.
    std::string make_class(const std::string& name, const std::vector<std::string>& pupils,
                           std::vector<int64_t>* ids = nullptr)
    {
        int64_t c = service->create_class(teacher, name);
        for (const auto& p : pupils) {
            int64_t id = service->add_pupil(teacher, c, p);
            if (ids) ids->push_back(id);
        }
        return store->class_of_teacher(teacher, c)->code;
    }
    httplib::Result post(const json& body) { return client->Post("/api/v1/results", body.dump(), "application/json"); }

    int64_t now = 1800000000;
    std::filesystem::path dir;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<classroom::Store> store;
    std::unique_ptr<classroom::Service> service;
    std::unique_ptr<classroom::ClassroomServer> server;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
    int64_t teacher = 0;
};

} // namespace classroom_test
