#include "classroom/sqlite_store.h"
#include "classroom/pool.h"

#include <sqlite3.h>

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace classroom {
namespace {

struct Migration {
    int version;
    const char* name;
    const char* sql;
};

const Migration migrations[] = {
#include "migrations_sqlite.inc"
};
const int newest_version = static_cast<int>(sizeof migrations / sizeof migrations[0]);

[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// A prepared statement of a connection, reset for its next use when the
// reference goes out of scope.
class Stmt {
public:
    Stmt(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
    Stmt(const Stmt&) = delete;
    ~Stmt()
    {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Stmt& bind(int i, int64_t v)
    {
        check(sqlite3_bind_int64(s_, i, v));
        return *this;
    }
    Stmt& bind(int i, const std::string& v)
    {
        check(sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Stmt& bind_blob(int i, const std::string& v)
    {
        check(sqlite3_bind_blob64(s_, i, v.data(), v.size(), SQLITE_TRANSIENT));
        return *this;
    }
    Stmt& bind_null(int i)
    {
        check(sqlite3_bind_null(s_, i));
        return *this;
    }
    // True while there is a row.
    bool step()
    {
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(db_, std::string("statement failed (") + sqlite3_sql(s_) + ")");
    }
    void run()
    {
        while (step()) {
        }
    }
    int64_t i64(int col) { return sqlite3_column_int64(s_, col); }
    int i32(int col) { return sqlite3_column_int(s_, col); }
    double dbl(int col) { return sqlite3_column_double(s_, col); }
    bool null(int col) { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
    std::string text(int col)
    {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, col))) : std::string();
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK) fail(db_, "bind");
    }
    sqlite3* db_;
    sqlite3_stmt* s_;
};

class Connection {
public:
    explicit Connection(const std::string& path)
    {
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw StoreError("cannot open the database " + path + ": " + msg);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 10000);
        try {
            exec("PRAGMA foreign_keys = ON");
            exec("PRAGMA synchronous = FULL");
            auto s = prepare("PRAGMA journal_mode = WAL");
            if (!s.step() || s.text(0) != "wal") throw StoreError("the database " + path + " cannot use WAL mode");
        } catch (...) {
            close();
            throw;
        }
    }
    ~Connection() { close(); }
    void close()
    {
        for (auto& [sql, s] : cache_) sqlite3_finalize(s);
        cache_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
    }
    Connection(const Connection&) = delete;

    Stmt prepare(const char* sql)
    {
        auto it = cache_.find(sql);
        if (it == cache_.end()) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
                fail(db_, std::string("cannot prepare ") + sql);
            it = cache_.emplace(sql, s).first;
        }
        return Stmt(db_, it->second);
    }
    void exec(const char* sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            throw StoreError(std::string("SQL failed: ") + msg);
        }
    }
    int64_t changes() { return sqlite3_changes64(db_); }
    int64_t last_id() { return sqlite3_last_insert_rowid(db_); }

private:
    sqlite3* db_ = nullptr;
    // Keyed by the address of the statement's text: every statement is a literal.
    std::map<const char*, sqlite3_stmt*> cache_;
};

// A write transaction (BEGIN IMMEDIATE: the write lock is taken at once, so
// that no deadlock of two readers turning writers can happen); rolled back
// unless committed.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.exec("BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        if (!done_) {
            try {
                c_.exec("ROLLBACK");
            } catch (const StoreError&) {
            }
        }
    }
    void commit()
    {
        c_.exec("COMMIT");
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

class SqliteStore final : public Store {
public:
    explicit SqliteStore(const std::string& path)
        : pool_(max_connections, [path] { return std::make_unique<Connection>(path); })
    {
        auto first = std::make_unique<Connection>(path);
        migrate(*first);
        pool_.add(std::move(first));
    }

    int schema_version() override
    {
        auto c = lease();
        auto s = c->prepare("SELECT coalesce(max(version), 0) FROM schema_migrations");
        s.step();
        return s.i32(0);
    }

    std::optional<Teacher> teacher_by_login(const std::string& login) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT id, login, password_hash, admin FROM teachers WHERE login = ?");
        s.bind(1, login);
        return read_teacher(s);
    }
    std::optional<Teacher> teacher_by_id(int64_t id) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT id, login, password_hash, admin FROM teachers WHERE id = ?");
        s.bind(1, id);
        return read_teacher(s);
    }
    int64_t set_password(const std::string& login, const std::string& hash, bool admin) override
    {
        auto c = lease();
        Transaction t(*c);
        c->prepare("INSERT INTO teachers (login, password_hash, admin) VALUES (?, ?, ?) "
                   "ON CONFLICT (login) DO UPDATE SET password_hash = excluded.password_hash")
            .bind(1, login)
            .bind(2, hash)
            .bind(3, admin ? 1 : 0)
            .run();
        auto s = c->prepare("SELECT id FROM teachers WHERE login = ?");
        s.bind(1, login).step();
        int64_t id = s.i64(0);
        // A new password ends the sessions opened with the old one.
        c->prepare("DELETE FROM sessions WHERE teacher_id = ?").bind(1, id).run();
        t.commit();
        return id;
    }
    bool any_password_set() override
    {
        auto c = lease();
        auto s = c->prepare("SELECT count(*) FROM teachers WHERE password_hash <> ''");
        s.step();
        return s.i64(0) > 0;
    }
    std::optional<int64_t> create_teacher(const std::string& login, const std::string& hash) override
    {
        auto c = lease();
        auto s = c->prepare(
            "INSERT INTO teachers (login, password_hash, admin) VALUES (?, ?, 0) ON CONFLICT DO NOTHING RETURNING id");
        s.bind(1, login).bind(2, hash);
        if (!s.step()) return std::nullopt;
        int64_t id = s.i64(0);
        s.run();
        return id;
    }
    std::vector<Teacher> teachers() override
    {
        auto c = lease();
        auto s = c->prepare("SELECT id, login, password_hash, admin FROM teachers ORDER BY login");
        std::vector<Teacher> out;
        while (s.step()) out.push_back(Teacher{s.i64(0), s.text(1), s.text(2), s.i32(3) != 0});
        return out;
    }

    void create_session(const Session& x) override
    {
        auto c = lease();
        c->prepare("INSERT INTO sessions (token_hash, teacher_id, csrf, created, expires) VALUES (?, ?, ?, ?, ?)")
            .bind(1, x.token_hash)
            .bind(2, x.teacher_id)
            .bind(3, x.csrf)
            .bind(4, x.created)
            .bind(5, x.expires)
            .run();
    }
    std::optional<Session> find_session(const std::string& token_hash, int64_t now) override
    {
        auto c = lease();
        auto s = c->prepare(
            "SELECT token_hash, teacher_id, csrf, created, expires FROM sessions WHERE token_hash = ? AND expires > ?");
        s.bind(1, token_hash).bind(2, now);
        if (!s.step()) return std::nullopt;
        return Session{s.text(0), s.i64(1), s.text(2), s.i64(3), s.i64(4)};
    }
    void delete_session(const std::string& token_hash) override
    {
        auto c = lease();
        c->prepare("DELETE FROM sessions WHERE token_hash = ?").bind(1, token_hash).run();
    }
    void delete_expired_sessions(int64_t now) override
    {
        auto c = lease();
        c->prepare("DELETE FROM sessions WHERE expires <= ?").bind(1, now).run();
    }

    int login_failures(const std::string& key, int64_t since) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT count(*) FROM login_failures WHERE key = ? AND at >= ?");
        s.bind(1, key).bind(2, since).step();
        return s.i32(0);
    }
    void add_login_failure(const std::string& key, int64_t now) override
    {
        auto c = lease();
        Transaction t(*c);
        c->prepare("INSERT INTO login_failures (key, at) VALUES (?, ?)").bind(1, key).bind(2, now).run();
        // Failures older than a day count for nothing any more.
        c->prepare("DELETE FROM login_failures WHERE at < ?").bind(1, now - 86400).run();
        t.commit();
    }
    void clear_login_failures(const std::string& key) override
    {
        auto c = lease();
        c->prepare("DELETE FROM login_failures WHERE key = ?").bind(1, key).run();
    }

    std::optional<int64_t> create_class(int64_t teacher_id, const std::string& name, const std::string& code,
                                        int64_t now) override
    {
        auto c = lease();
        Transaction t(*c);
        auto s = c->prepare("INSERT INTO classes (teacher_id, name, code, created) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT (code) DO NOTHING");
        s.bind(1, teacher_id).bind(2, name).bind(3, code).bind(4, now).run();
        if (c->changes() == 0) return std::nullopt;
        int64_t id = c->last_id();
        t.commit();
        return id;
    }
    bool rename_class(int64_t teacher_id, int64_t class_id, const std::string& name) override
    {
        auto c = lease();
        c->prepare("UPDATE classes SET name = ? WHERE id = ? AND teacher_id = ?")
            .bind(1, name)
            .bind(2, class_id)
            .bind(3, teacher_id)
            .run();
        return c->changes() > 0;
    }
    bool set_class_code(int64_t teacher_id, int64_t class_id, const std::string& code) override
    {
        auto c = lease();
        Transaction t(*c);
        auto taken = c->prepare("SELECT 1 FROM classes WHERE code = ?");
        if (taken.bind(1, code).step()) return false;
        c->prepare("UPDATE classes SET code = ? WHERE id = ? AND teacher_id = ?")
            .bind(1, code)
            .bind(2, class_id)
            .bind(3, teacher_id)
            .run();
        bool changed = c->changes() > 0;
        t.commit();
        return changed;
    }
    std::vector<ClassInfo> classes(int64_t teacher_id) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT c.id, c.teacher_id, c.name, c.code, c.created, "
                            "(SELECT count(*) FROM pupils p WHERE p.class_id = c.id AND p.removed IS NULL) "
                            "FROM classes c WHERE c.teacher_id = ? ORDER BY c.name, c.id");
        s.bind(1, teacher_id);
        std::vector<ClassInfo> out;
        while (s.step()) out.push_back(read_class(s));
        return out;
    }
    std::optional<ClassInfo> class_of_teacher(int64_t teacher_id, int64_t class_id) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT c.id, c.teacher_id, c.name, c.code, c.created, "
                            "(SELECT count(*) FROM pupils p WHERE p.class_id = c.id AND p.removed IS NULL) "
                            "FROM classes c WHERE c.id = ? AND c.teacher_id = ?");
        s.bind(1, class_id).bind(2, teacher_id);
        if (!s.step()) return std::nullopt;
        return read_class(s);
    }
    std::optional<ClassInfo> class_by_code(const std::string& code) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT c.id, c.teacher_id, c.name, c.code, c.created, "
                            "(SELECT count(*) FROM pupils p WHERE p.class_id = c.id AND p.removed IS NULL) "
                            "FROM classes c WHERE c.code = ?");
        s.bind(1, code);
        if (!s.step()) return std::nullopt;
        return read_class(s);
    }

    std::optional<int64_t> add_pupil(int64_t class_id, const std::string& name, int64_t now) override
    {
        auto c = lease();
        Transaction t(*c);
        auto s = c->prepare("INSERT INTO pupils (class_id, name, created) VALUES (?, ?, ?) ON CONFLICT DO NOTHING");
        s.bind(1, class_id).bind(2, name).bind(3, now).run();
        if (c->changes() == 0) return std::nullopt;
        int64_t id = c->last_id();
        t.commit();
        return id;
    }
    bool remove_pupil(int64_t class_id, int64_t pupil_id, int64_t now) override
    {
        auto c = lease();
        c->prepare("UPDATE pupils SET removed = ? WHERE id = ? AND class_id = ? AND removed IS NULL")
            .bind(1, now)
            .bind(2, pupil_id)
            .bind(3, class_id)
            .run();
        return c->changes() > 0;
    }
    std::vector<Pupil> pupils(int64_t class_id) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT id, class_id, name, created FROM pupils WHERE class_id = ? AND removed IS NULL "
                            "ORDER BY name, id");
        s.bind(1, class_id);
        std::vector<Pupil> out;
        while (s.step()) out.push_back(Pupil{s.i64(0), s.i64(1), s.text(2), s.i64(3)});
        return out;
    }
    std::optional<Pupil> pupil(int64_t class_id, int64_t pupil_id) override
    {
        auto c = lease();
        auto s = c->prepare(
            "SELECT id, class_id, name, created FROM pupils WHERE id = ? AND class_id = ? AND removed IS NULL");
        s.bind(1, pupil_id).bind(2, class_id);
        if (!s.step()) return std::nullopt;
        return Pupil{s.i64(0), s.i64(1), s.text(2), s.i64(3)};
    }

    std::vector<AddReply> add_results(const std::vector<NewResult>& batch) override
    {
        std::vector<AddReply> replies;
        replies.reserve(batch.size());
        if (batch.empty()) return replies;
        auto c = lease();
        Transaction t(*c);
        for (const auto& item : batch) replies.push_back(add_one(*c, item));
        t.commit();
        return replies;
    }

    std::vector<Result> results(int64_t class_id, int64_t pupil_id, const Period& period, int limit,
                                int offset) override
    {
        auto c = lease();
        auto s = c->prepare(
            "SELECT r.id, r.uid, r.class_id, r.pupil_id, p.name, r.bank, r.question_count, r.right_count, r.score, "
            "r.grade, r.started, r.ended, r.received FROM results r JOIN pupils p ON p.id = r.pupil_id "
            "WHERE r.class_id = ?1 AND (?2 = 0 OR r.pupil_id = ?2) AND r.started >= ?3 AND r.started < ?4 "
            "AND p.removed IS NULL ORDER BY r.started DESC, r.id DESC LIMIT ?5 OFFSET ?6");
        s.bind(1, class_id).bind(2, pupil_id).bind(3, period.from).bind(4, period.to);
        s.bind(5, limit > 0 ? limit : -1).bind(6, offset);
        std::vector<Result> out;
        while (s.step()) out.push_back(read_result(s));
        return out;
    }
    int count_results(int64_t class_id, int64_t pupil_id, const Period& period) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT count(*) FROM results r JOIN pupils p ON p.id = r.pupil_id "
                            "WHERE r.class_id = ?1 AND (?2 = 0 OR r.pupil_id = ?2) AND r.started >= ?3 "
                            "AND r.started < ?4 AND p.removed IS NULL");
        s.bind(1, class_id).bind(2, pupil_id).bind(3, period.from).bind(4, period.to).step();
        return s.i32(0);
    }
    std::optional<Result> result(int64_t class_id, int64_t result_id) override
    {
        auto c = lease();
        auto s = c->prepare(
            "SELECT r.id, r.uid, r.class_id, r.pupil_id, p.name, r.bank, r.question_count, r.right_count, r.score, "
            "r.grade, r.started, r.ended, r.received FROM results r JOIN pupils p ON p.id = r.pupil_id "
            "WHERE r.class_id = ? AND r.id = ?");
        s.bind(1, class_id).bind(2, result_id);
        if (!s.step()) return std::nullopt;
        Result r = read_result(s);
        auto a = c->prepare("SELECT number, question, choices, chosen, right_choice, correct FROM answers "
                            "WHERE result_id = ? ORDER BY position");
        a.bind(1, r.id);
        while (a.step()) {
            Answer x;
            x.number = a.i32(0);
            x.question = a.text(1);
            x.choices = nlohmann::json::parse(a.text(2)).get<std::vector<std::string>>();
            x.chosen = a.i32(3);
            x.right = a.i32(4);
            x.correct = a.i32(5) != 0;
            r.answers.push_back(std::move(x));
        }
        return r;
    }
    std::vector<PupilSummary> summaries(int64_t class_id, const Period& period) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT p.id, p.class_id, p.name, p.created, count(r.id), coalesce(avg(r.score), 0), "
                            "coalesce(max(r.score), 0), coalesce(max(r.ended), 0) FROM pupils p "
                            "LEFT JOIN results r ON r.pupil_id = p.id AND r.started >= ?2 AND r.started < ?3 "
                            "WHERE p.class_id = ?1 AND p.removed IS NULL GROUP BY p.id ORDER BY p.name, p.id");
        s.bind(1, class_id).bind(2, period.from).bind(3, period.to);
        std::vector<PupilSummary> out;
        while (s.step()) {
            PupilSummary x;
            x.pupil = Pupil{s.i64(0), s.i64(1), s.text(2), s.i64(3)};
            x.quizzes = s.i32(4);
            x.average = s.dbl(5);
            x.best = s.i32(6);
            x.last = s.i64(7);
            out.push_back(std::move(x));
        }
        return out;
    }
    std::vector<QuestionStat> question_stats(int64_t class_id, const Period& period) override
    {
        auto c = lease();
        // The text shown is the one of the newest time the question was asked.
        auto s =
            c->prepare("SELECT r.bank, a.number, count(*), sum(a.correct), "
                       "(SELECT a2.question || char(31) || a2.choices || char(31) || a2.right_choice FROM answers a2 "
                       " JOIN results r2 ON r2.id = a2.result_id WHERE r2.class_id = ?1 AND r2.bank = r.bank "
                       " AND a2.number = a.number ORDER BY r2.started DESC, r2.id DESC LIMIT 1) "
                       "FROM answers a JOIN results r ON r.id = a.result_id JOIN pupils p ON p.id = r.pupil_id "
                       "WHERE r.class_id = ?1 AND r.started >= ?2 AND r.started < ?3 AND p.removed IS NULL "
                       "GROUP BY r.bank, a.number "
                       "ORDER BY CAST(sum(a.correct) AS REAL) / count(*), count(*) DESC, r.bank, a.number");
        s.bind(1, class_id).bind(2, period.from).bind(3, period.to);
        std::vector<QuestionStat> out;
        while (s.step()) {
            QuestionStat q;
            q.bank = s.text(0);
            q.number = s.i32(1);
            q.asked = s.i32(2);
            q.answered_right = s.i32(3);
            std::string last = s.text(4);
            auto a = last.find('\x1f'), b = last.rfind('\x1f');
            if (a != std::string::npos && b != a) {
                q.question = last.substr(0, a);
                q.choices = nlohmann::json::parse(last.substr(a + 1, b - a - 1)).get<std::vector<std::string>>();
                q.right = std::stoi(last.substr(b + 1));
            }
            out.push_back(std::move(q));
        }
        return out;
    }

    int64_t publish_lessons(int64_t class_id, const std::string& file, int64_t now) override
    {
        auto c = lease();
        auto s = c->prepare("INSERT INTO class_lessons (class_id, version, file, published) VALUES (?, 1, ?, ?) "
                            "ON CONFLICT (class_id) DO UPDATE SET version = version + 1, file = excluded.file, "
                            "published = excluded.published RETURNING version");
        s.bind(1, class_id).bind_blob(2, file).bind(3, now);
        if (!s.step()) throw StoreError("the lessons were not stored");
        int64_t version = s.i64(0);
        s.run();
        return version;
    }
    std::optional<LessonSet> lessons(int64_t class_id) override
    {
        auto c = lease();
        auto s = c->prepare("SELECT version, file, published FROM class_lessons WHERE class_id = ?");
        s.bind(1, class_id);
        if (!s.step()) return std::nullopt;
        return LessonSet{s.i64(0), s.text(1), s.i64(2)};
    }

private:
    Pool<Connection>::Lease lease() { return pool_.lease(); }

    static void migrate(Connection& c)
    {
        c.exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
               "applied INTEGER NOT NULL)");
        Transaction t(c);
        int at;
        {
            auto s = c.prepare("SELECT coalesce(max(version), 0) FROM schema_migrations");
            s.step();
            at = s.i32(0);
        }
        if (at > newest_version)
            throw StoreError("the database's schema is version " + std::to_string(at) +
                             ", newer than this program's (" + std::to_string(newest_version) +
                             "): it was written by a newer tellora-classroom, use that one; nothing was changed");
        for (const auto& m : migrations) {
            if (m.version <= at) continue;
            c.exec(m.sql);
            c.prepare("INSERT INTO schema_migrations (version, name, applied) VALUES (?, ?, strftime('%s', 'now'))")
                .bind(1, m.version)
                .bind(2, m.name)
                .run();
        }
        t.commit();
    }

    static std::optional<Teacher> read_teacher(Stmt& s)
    {
        if (!s.step()) return std::nullopt;
        return Teacher{s.i64(0), s.text(1), s.text(2), s.i32(3) != 0};
    }
    static ClassInfo read_class(Stmt& s)
    {
        return ClassInfo{s.i64(0), s.i64(1), s.text(2), s.text(3), s.i64(4), s.i32(5)};
    }
    static Result read_result(Stmt& s)
    {
        Result r;
        r.id = s.i64(0);
        r.uid = s.text(1);
        r.class_id = s.i64(2);
        r.pupil_id = s.i64(3);
        r.pupil_name = s.text(4);
        r.bank = s.text(5);
        r.question_count = s.i32(6);
        r.right_count = s.i32(7);
        r.score = s.i32(8);
        r.grade = s.text(9);
        r.started = s.i64(10);
        r.ended = s.i64(11);
        r.received = s.i64(12);
        return r;
    }

    static AddReply add_one(Connection& c, const NewResult& item)
    {
        const Result& r = item.result;
        int64_t class_id;
        {
            auto s = c.prepare("SELECT p.class_id FROM pupils p JOIN classes k ON k.id = p.class_id "
                               "WHERE p.id = ? AND k.code = ? AND p.removed IS NULL");
            s.bind(1, r.pupil_id).bind(2, item.class_code);
            if (!s.step()) {
                // A resent result of a pupil removed since is still acknowledged.
                return existing(c, r, AddOutcome::unknown_pupil);
            }
            class_id = s.i64(0);
        }
        auto ins = c.prepare("INSERT INTO results (uid, class_id, pupil_id, bank, question_count, right_count, score, "
                             "grade, started, ended, received) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (uid) DO NOTHING");
        ins.bind(1, r.uid).bind(2, class_id).bind(3, r.pupil_id).bind(4, r.bank).bind(5, r.question_count);
        ins.bind(6, r.right_count).bind(7, r.score).bind(8, r.grade).bind(9, r.started).bind(10, r.ended);
        ins.bind(11, r.received);
        ins.run();
        if (c.changes() == 0) return existing(c, r, AddOutcome::conflict);
        int64_t id = c.last_id();
        int position = 0;
        for (const auto& a : r.answers) {
            c.prepare("INSERT INTO answers (result_id, position, number, question, choices, chosen, right_choice, "
                      "correct) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                .bind(1, id)
                .bind(2, position++)
                .bind(3, a.number)
                .bind(4, a.question)
                .bind(5, nlohmann::json(a.choices).dump())
                .bind(6, a.chosen)
                .bind(7, a.right)
                .bind(8, a.correct ? 1 : 0)
                .run();
        }
        return AddReply{AddOutcome::added, id};
    }
    // The reply for a uid that may be stored already: duplicate when it is
    // the same pupil's, otherwise the outcome given.
    static AddReply existing(Connection& c, const Result& r, AddOutcome otherwise)
    {
        auto s = c.prepare("SELECT id, pupil_id FROM results WHERE uid = ?");
        s.bind(1, r.uid);
        if (s.step()) {
            if (s.i64(1) == r.pupil_id) return AddReply{AddOutcome::duplicate, s.i64(0)};
            return AddReply{AddOutcome::conflict, 0};
        }
        return AddReply{otherwise, 0};
    }

    static constexpr size_t max_connections = 8;
    Pool<Connection> pool_;
};

} // namespace

std::unique_ptr<Store> open_sqlite_store(const std::string& path) { return std::make_unique<SqliteStore>(path); }

int sqlite_schema_version() { return newest_version; }

} // namespace classroom
