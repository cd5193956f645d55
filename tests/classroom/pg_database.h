// The store of a test: a fresh SQLite file in the test's folder, or, when
// the tests run against PostgreSQL (TELLORA_TEST_PG names the file where
// pg_cluster.sh wrote its server's connection string), a fresh database on
// that server, dropped at the end.
#pragma once

#include "classroom/pg_store.h"
#include "classroom/sqlite_store.h"

#include <libpq-fe.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace classroom_test {

// The test server's connection string, or empty when the tests run on SQLite.
inline std::string pg_cluster()
{
    const char* state = std::getenv("TELLORA_TEST_PG");
    if (!state || !*state) return {};
    std::ifstream f(state);
    std::string line;
    if (!std::getline(f, line) || line.empty())
        throw std::runtime_error(std::string("no PostgreSQL server for the tests: ") + state +
                                 " is missing (tests/classroom/pg_cluster.sh start makes it)");
    return line;
}

// Runs a command of the tests' own on the server (making or dropping a
// database: names made here, never typed by anyone).
inline void pg_admin(const std::string& cluster, const std::string& sql)
{
    PGconn* c = PQconnectdb(cluster.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot reach the tests' PostgreSQL: " + msg);
    }
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
    if (!ok) throw std::runtime_error(sql + ": " + msg);
}

class TestDatabase {
public:
    // In folder dir for SQLite.
    explicit TestDatabase(const std::filesystem::path& dir) : cluster_(pg_cluster())
    {
        if (cluster_.empty()) {
            where_ = (dir / "classroom.db").string();
            return;
        }
        unsigned char bytes[8];
        randombytes_buf(bytes, sizeof bytes);
        char hex[17];
        sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
        name_ = std::string("t_") + hex;
        pg_admin(cluster_, "CREATE DATABASE " + name_);
        where_ = cluster_ + " dbname=" + name_;
    }
    ~TestDatabase()
    {
        if (!name_.empty()) {
            try {
                pg_admin(cluster_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
            } catch (const std::exception&) {
            }
        }
    }
    TestDatabase(const TestDatabase&) = delete;
    bool postgresql() const { return !name_.empty(); }
    // The --db argument of the database.
    const std::string& where() const { return where_; }
    std::unique_ptr<classroom::Store> open() const { return classroom::open_store(where_); }

private:
    std::string cluster_, name_, where_;
};

} // namespace classroom_test
