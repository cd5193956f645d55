#include "classroom/pg_store.h"
#include "classroom/pool.h"

#include <libpq-fe.h>
#include <sodium.h>

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace classroom {

bool is_postgresql(const std::string& where)
{
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) return true;
    // keyword=value ...: a letter or underscore first, then letters and
    // underscores up to the first '=' (a file name rarely reads so).
    size_t i = where.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    size_t start = i;
    while (i < where.size() && (std::isalpha(static_cast<unsigned char>(where[i])) || where[i] == '_')) ++i;
    while (i < where.size() && where[i] == ' ') ++i;
    return i > start && i < where.size() && where[i] == '=';
}

std::string pg_describe(const std::string& conninfo)
{
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(conninfo.c_str(), &err);
    if (!opts) {
        PQfreemem(err);
        return "PostgreSQL (a connection string libpq cannot read)";
    }
    std::string out = "PostgreSQL";
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        std::string k = o->keyword;
        if (o->val && *o->val && (k == "host" || k == "hostaddr" || k == "port" || k == "dbname" || k == "user"))
            out += " " + k + "=" + o->val;
    }
    PQconninfoFree(opts);
    return out;
}

namespace {

struct Migration {
    int version;
    const char* name;
    const char* sql;
};

const Migration migrations[] = {
#include "migrations_postgresql.inc"
};
const int newest_version = static_cast<int>(sizeof migrations / sizeof migrations[0]);

// A failure with the server's SQLSTATE, so that a caller can tell a unique
// violation or a deadlock from the rest.
struct PgError : StoreError {
    PgError(const std::string& what, std::string state) : StoreError(what), sqlstate(std::move(state)) {}
    std::string sqlstate;
};

constexpr const char* unique_violation = "23505";

// A result, cleared when it goes out of scope.
class Rows {
public:
    explicit Rows(PGresult* r) : r_(r) {}
    Rows(Rows&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    Rows(const Rows&) = delete;
    ~Rows() { PQclear(r_); }
    int size() const { return PQntuples(r_); }
    bool null(int row, int col) const { return PQgetisnull(r_, row, col); }
    std::string text(int row, int col) const
    {
        return std::string(PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col)));
    }
    int64_t i64(int row, int col) const
    {
        return null(row, col) ? 0 : std::strtoll(PQgetvalue(r_, row, col), nullptr, 10);
    }
    int i32(int row, int col) const { return static_cast<int>(i64(row, col)); }
    double dbl(int row, int col) const { return null(row, col) ? 0 : std::strtod(PQgetvalue(r_, row, col), nullptr); }
    int64_t changed() const { return std::strtoll(PQcmdTuples(r_), nullptr, 10); }
    PGresult* get() const { return r_; }

private:
    PGresult* r_;
};

// A statement's parameters, as text (the server converts them to the
// columns' types).
class Params {
public:
    Params& operator()(int64_t v)
    {
        values_.push_back(std::to_string(v));
        nulls_.push_back(false);
        return *this;
    }
    Params& operator()(const std::string& v)
    {
        values_.push_back(v);
        nulls_.push_back(false);
        return *this;
    }
    Params& null()
    {
        values_.emplace_back();
        nulls_.push_back(true);
        return *this;
    }
    int count() const { return static_cast<int>(values_.size()); }
    std::vector<const char*> pointers() const
    {
        std::vector<const char*> p;
        for (size_t i = 0; i < values_.size(); ++i) p.push_back(nulls_[i] ? nullptr : values_[i].c_str());
        return p;
    }
    std::vector<int> lengths() const
    {
        std::vector<int> l;
        for (const auto& v : values_) l.push_back(static_cast<int>(v.size()));
        return l;
    }

private:
    std::vector<std::string> values_;
    std::vector<bool> nulls_;
};

class Connection {
public:
    explicit Connection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str()))
    {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            std::string msg = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            conn_ = nullptr;
            while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
            throw StoreError("cannot connect to the PostgreSQL database: " + msg);
        }
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
        exec("SET client_encoding = 'UTF8'");
        exec("SET synchronous_commit = on");
    }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;

    bool ok() const { return PQstatus(conn_) == CONNECTION_OK; }
    // After a lost connection: connect again; its statements are to be prepared anew.
    void reset()
    {
        PQreset(conn_);
        prepared_.clear();
        if (ok()) {
            exec("SET client_encoding = 'UTF8'");
            exec("SET synchronous_commit = on");
        }
    }

    // Runs a prepared statement (prepared on first use; every statement is a literal).
    Rows run(const char* sql, const Params& p = Params())
    {
        auto it = prepared_.find(sql);
        if (it == prepared_.end()) {
            std::string name = "s" + std::to_string(prepared_.size() + 1);
            Rows made(PQprepare(conn_, name.c_str(), sql, 0, nullptr));
            check(made, sql);
            it = prepared_.emplace(sql, name).first;
        }
        auto values = p.pointers();
        auto lengths = p.lengths();
        Rows r(PQexecPrepared(conn_, it->second.c_str(), p.count(), values.data(), lengths.data(), nullptr, 0));
        check(r, sql);
        return r;
    }
    // A fixed command of the program (a transaction's bounds, a migration).
    void exec(const char* sql)
    {
        Rows r(PQexec(conn_, sql));
        check(r, sql);
    }

private:
    void check(const Rows& r, const char* sql)
    {
        PGresult* res = r.get();
        ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
        std::string state;
        if (res && PQresultErrorField(res, PG_DIAG_SQLSTATE)) state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        std::string msg = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        std::string first(sql, std::min<size_t>(std::strlen(sql), 80));
        throw PgError("PostgreSQL: " + msg + " (" + first + ")", state);
    }
    PGconn* conn_;
    std::map<const char*, std::string> prepared_;
};

// A transaction, rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.exec("BEGIN"); }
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
        done_ = true;
        c_.exec("COMMIT");
    }

private:
    Connection& c_;
    bool done_ = false;
};

class PgStore final : public Store {
public:
    // A connection found broken (the database restarted) connects again
    // before it is lent.
    PgStore(const std::string& conninfo, size_t connections)
        : pool_(
              connections, [conninfo] { return std::make_unique<Connection>(conninfo); },
              [](Connection& c) {
                  if (!c.ok()) c.reset();
              })
    {
        auto first = std::make_unique<Connection>(conninfo);
        migrate(*first);
        pool_.add(std::move(first));
    }

    int schema_version() override
    {
        auto c = lease();
        return c->run("SELECT coalesce(max(version), 0) FROM schema_migrations").i32(0, 0);
    }

    std::optional<Teacher> teacher_by_login(const std::string& login) override
    {
        auto c = lease();
        return read_teacher(
            c->run("SELECT id, login, password_hash, admin FROM teachers WHERE login = $1", Params()(login)));
    }
    std::optional<Teacher> teacher_by_id(int64_t id) override
    {
        auto c = lease();
        return read_teacher(c->run("SELECT id, login, password_hash, admin FROM teachers WHERE id = $1", Params()(id)));
    }
    int64_t set_password(const std::string& login, const std::string& hash, bool admin) override
    {
        auto c = lease();
        Transaction t(*c);
        int64_t id = c->run("INSERT INTO teachers (login, password_hash, admin) VALUES ($1, $2, $3) "
                            "ON CONFLICT (login) DO UPDATE SET password_hash = excluded.password_hash RETURNING id",
                            Params()(login)(hash)(admin ? 1 : 0))
                         .i64(0, 0);
        // A new password ends the sessions opened with the old one.
        c->run("DELETE FROM sessions WHERE teacher_id = $1", Params()(id));
        t.commit();
        return id;
    }
    bool any_password_set() override
    {
        auto c = lease();
        return c->run("SELECT count(*) FROM teachers WHERE password_hash <> ''").i64(0, 0) > 0;
    }

    std::optional<int64_t> create_teacher(const std::string& login, const std::string& hash) override
    {
        auto c = lease();
        auto r = c->run("INSERT INTO teachers (login, password_hash, admin) VALUES ($1, $2, 0) "
                        "ON CONFLICT DO NOTHING RETURNING id",
                        Params()(login)(hash));
        if (r.size() == 0) return std::nullopt;
        return r.i64(0, 0);
    }
    std::vector<Teacher> teachers() override
    {
        auto c = lease();
        auto r = c->run("SELECT id, login, password_hash, admin FROM teachers ORDER BY login COLLATE \"C\"");
        std::vector<Teacher> out;
        for (int i = 0; i < r.size(); ++i)
            out.push_back(Teacher{r.i64(i, 0), r.text(i, 1), r.text(i, 2), r.i32(i, 3) != 0});
        return out;
    }

    void create_session(const Session& x) override
    {
        auto c = lease();
        c->run("INSERT INTO sessions (token_hash, teacher_id, csrf, created, expires) VALUES ($1, $2, $3, $4, $5)",
               Params()(x.token_hash)(x.teacher_id)(x.csrf)(x.created)(x.expires));
    }
    std::optional<Session> find_session(const std::string& token_hash, int64_t now) override
    {
        auto c = lease();
        auto r = c->run("SELECT token_hash, teacher_id, csrf, created, expires FROM sessions "
                        "WHERE token_hash = $1 AND expires > $2",
                        Params()(token_hash)(now));
        if (r.size() == 0) return std::nullopt;
        return Session{r.text(0, 0), r.i64(0, 1), r.text(0, 2), r.i64(0, 3), r.i64(0, 4)};
    }
    void delete_session(const std::string& token_hash) override
    {
        auto c = lease();
        c->run("DELETE FROM sessions WHERE token_hash = $1", Params()(token_hash));
    }
    void delete_expired_sessions(int64_t now) override
    {
        auto c = lease();
        c->run("DELETE FROM sessions WHERE expires <= $1", Params()(now));
    }

    int login_failures(const std::string& key, int64_t since) override
    {
        auto c = lease();
        return c->run("SELECT count(*) FROM login_failures WHERE key = $1 AND at >= $2", Params()(key)(since))
            .i32(0, 0);
    }
    void add_login_failure(const std::string& key, int64_t now) override
    {
        auto c = lease();
        Transaction t(*c);
        c->run("INSERT INTO login_failures (key, at) VALUES ($1, $2)", Params()(key)(now));
        // Failures older than a day count for nothing any more.
        c->run("DELETE FROM login_failures WHERE at < $1", Params()(now - 86400));
        t.commit();
    }
    void clear_login_failures(const std::string& key) override
    {
        auto c = lease();
        c->run("DELETE FROM login_failures WHERE key = $1", Params()(key));
    }

    std::optional<int64_t> create_class(int64_t teacher_id, const std::string& name, const std::string& code,
                                        int64_t now) override
    {
        auto c = lease();
        auto r = c->run("INSERT INTO classes (teacher_id, name, code, created) VALUES ($1, $2, $3, $4) "
                        "ON CONFLICT (code) DO NOTHING RETURNING id",
                        Params()(teacher_id)(name)(code)(now));
        if (r.size() == 0) return std::nullopt;
        return r.i64(0, 0);
    }
    bool rename_class(int64_t teacher_id, int64_t class_id, const std::string& name) override
    {
        auto c = lease();
        return c->run("UPDATE classes SET name = $1 WHERE id = $2 AND teacher_id = $3",
                      Params()(name)(class_id)(teacher_id))
                   .changed() > 0;
    }
    bool set_class_code(int64_t teacher_id, int64_t class_id, const std::string& code) override
    {
        auto c = lease();
        try {
            return c->run("UPDATE classes SET code = $1 WHERE id = $2 AND teacher_id = $3 "
                          "AND NOT EXISTS (SELECT 1 FROM classes WHERE code = $1)",
                          Params()(code)(class_id)(teacher_id))
                       .changed() > 0;
        } catch (const PgError& e) {
            if (e.sqlstate == unique_violation) return false; // taken meanwhile by another server
            throw;
        }
    }
    std::vector<ClassInfo> classes(int64_t teacher_id) override
    {
        auto c = lease();
        auto r = c->run("SELECT c.id, c.teacher_id, c.name, c.code, c.created, "
                        "(SELECT count(*) FROM pupils p WHERE p.class_id = c.id AND p.removed IS NULL) "
                        "FROM classes c WHERE c.teacher_id = $1 ORDER BY c.name COLLATE \"C\", c.id",
                        Params()(teacher_id));
        std::vector<ClassInfo> out;
        for (int i = 0; i < r.size(); ++i) out.push_back(read_class(r, i));
        return out;
    }
    std::optional<ClassInfo> class_of_teacher(int64_t teacher_id, int64_t class_id) override
    {
        auto c = lease();
        auto r = c->run("SELECT c.id, c.teacher_id, c.name, c.code, c.created, "
                        "(SELECT count(*) FROM pupils p WHERE p.class_id = c.id AND p.removed IS NULL) "
                        "FROM classes c WHERE c.id = $1 AND c.teacher_id = $2",
                        Params()(class_id)(teacher_id));
        if (r.size() == 0) return std::nullopt;
        return read_class(r, 0);
    }
    std::optional<ClassInfo> class_by_code(const std::string& code) override
    {
        auto c = lease();
        auto r = c->run("SELECT c.id, c.teacher_id, c.name, c.code, c.created, "
                        "(SELECT count(*) FROM pupils p WHERE p.class_id = c.id AND p.removed IS NULL) "
                        "FROM classes c WHERE c.code = $1",
                        Params()(code));
        if (r.size() == 0) return std::nullopt;
        return read_class(r, 0);
    }

    std::optional<int64_t> add_pupil(int64_t class_id, const std::string& name, int64_t now) override
    {
        auto c = lease();
        auto r = c->run("INSERT INTO pupils (class_id, name, created) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING "
                        "RETURNING id",
                        Params()(class_id)(name)(now));
        if (r.size() == 0) return std::nullopt;
        return r.i64(0, 0);
    }
    bool remove_pupil(int64_t class_id, int64_t pupil_id, int64_t now) override
    {
        auto c = lease();
        return c->run("UPDATE pupils SET removed = $1 WHERE id = $2 AND class_id = $3 AND removed IS NULL",
                      Params()(now)(pupil_id)(class_id))
                   .changed() > 0;
    }
    std::vector<Pupil> pupils(int64_t class_id) override
    {
        auto c = lease();
        auto r = c->run("SELECT id, class_id, name, created FROM pupils WHERE class_id = $1 AND removed IS NULL "
                        "ORDER BY name COLLATE \"C\", id",
                        Params()(class_id));
        std::vector<Pupil> out;
        for (int i = 0; i < r.size(); ++i) out.push_back(Pupil{r.i64(i, 0), r.i64(i, 1), r.text(i, 2), r.i64(i, 3)});
        return out;
    }
    std::optional<Pupil> pupil(int64_t class_id, int64_t pupil_id) override
    {
        auto c = lease();
        auto r =
            c->run("SELECT id, class_id, name, created FROM pupils WHERE id = $1 AND class_id = $2 AND removed IS NULL",
                   Params()(pupil_id)(class_id));
        if (r.size() == 0) return std::nullopt;
        return Pupil{r.i64(0, 0), r.i64(0, 1), r.text(0, 2), r.i64(0, 3)};
    }

    std::vector<AddReply> add_results(const std::vector<NewResult>& batch) override
    {
        std::vector<AddReply> replies;
        if (batch.empty()) return replies;
        auto c = lease();
        // Two servers storing the same resent records at once may each wait
        // for the other's row: the one the server picks to fail tries again.
        for (int attempt = 0;; ++attempt) {
            replies.clear();
            try {
                Transaction t(*c);
                for (const auto& item : batch) replies.push_back(add_one(*c, item));
                t.commit();
                return replies;
            } catch (const PgError& e) {
                bool again = e.sqlstate == "40P01" || e.sqlstate == "40001";
                if (!again || attempt >= 4) throw;
            }
        }
    }

    std::vector<Result> results(int64_t class_id, int64_t pupil_id, const Period& period, int limit,
                                int offset) override
    {
        auto c = lease();
        Params p;
        p(class_id)(pupil_id)(period.from)(period.to);
        if (limit > 0)
            p(limit);
        else
            p.null();
        p(offset);
        auto r = c->run(
            "SELECT r.id, r.uid, r.class_id, r.pupil_id, p.name, r.bank, r.question_count, r.right_count, r.score, "
            "r.grade, r.started, r.ended, r.received FROM results r JOIN pupils p ON p.id = r.pupil_id "
            "WHERE r.class_id = $1 AND ($2::bigint = 0 OR r.pupil_id = $2) AND r.started >= $3 AND r.started < $4 "
            "AND p.removed IS NULL ORDER BY r.started DESC, r.id DESC LIMIT $5 OFFSET $6",
            p);
        std::vector<Result> out;
        for (int i = 0; i < r.size(); ++i) out.push_back(read_result(r, i));
        return out;
    }
    int count_results(int64_t class_id, int64_t pupil_id, const Period& period) override
    {
        auto c = lease();
        return c
            ->run("SELECT count(*) FROM results r JOIN pupils p ON p.id = r.pupil_id "
                  "WHERE r.class_id = $1 AND ($2::bigint = 0 OR r.pupil_id = $2) AND r.started >= $3 "
                  "AND r.started < $4 AND p.removed IS NULL",
                  Params()(class_id)(pupil_id)(period.from)(period.to))
            .i32(0, 0);
    }
    std::optional<Result> result(int64_t class_id, int64_t result_id) override
    {
        auto c = lease();
        auto r = c->run(
            "SELECT r.id, r.uid, r.class_id, r.pupil_id, p.name, r.bank, r.question_count, r.right_count, r.score, "
            "r.grade, r.started, r.ended, r.received FROM results r JOIN pupils p ON p.id = r.pupil_id "
            "WHERE r.class_id = $1 AND r.id = $2",
            Params()(class_id)(result_id));
        if (r.size() == 0) return std::nullopt;
        Result out = read_result(r, 0);
        auto a = c->run("SELECT number, question, choices, chosen, right_choice, correct FROM answers "
                        "WHERE result_id = $1 ORDER BY position",
                        Params()(out.id));
        for (int i = 0; i < a.size(); ++i) {
            Answer x;
            x.number = a.i32(i, 0);
            x.question = a.text(i, 1);
            x.choices = nlohmann::json::parse(a.text(i, 2)).get<std::vector<std::string>>();
            x.chosen = a.i32(i, 3);
            x.right = a.i32(i, 4);
            x.correct = a.i32(i, 5) != 0;
            out.answers.push_back(std::move(x));
        }
        return out;
    }
    std::vector<PupilSummary> summaries(int64_t class_id, const Period& period) override
    {
        auto c = lease();
        auto r = c->run("SELECT p.id, p.class_id, p.name, p.created, count(r.id), coalesce(avg(r.score), 0), "
                        "coalesce(max(r.score), 0), coalesce(max(r.ended), 0) FROM pupils p "
                        "LEFT JOIN results r ON r.pupil_id = p.id AND r.started >= $2 AND r.started < $3 "
                        "WHERE p.class_id = $1 AND p.removed IS NULL GROUP BY p.id "
                        "ORDER BY p.name COLLATE \"C\", p.id",
                        Params()(class_id)(period.from)(period.to));
        std::vector<PupilSummary> out;
        for (int i = 0; i < r.size(); ++i) {
            PupilSummary x;
            x.pupil = Pupil{r.i64(i, 0), r.i64(i, 1), r.text(i, 2), r.i64(i, 3)};
            x.quizzes = r.i32(i, 4);
            x.average = r.dbl(i, 5);
            x.best = r.i32(i, 6);
            x.last = r.i64(i, 7);
            out.push_back(std::move(x));
        }
        return out;
    }
    std::vector<QuestionStat> question_stats(int64_t class_id, const Period& period) override
    {
        auto c = lease();
        // The text shown is the one of the newest time the question was asked.
        auto r =
            c->run("SELECT r.bank, a.number, count(*), sum(a.correct), "
                   "(SELECT a2.question || chr(31) || a2.choices || chr(31) || a2.right_choice::text FROM answers a2 "
                   " JOIN results r2 ON r2.id = a2.result_id WHERE r2.class_id = $1 AND r2.bank = r.bank "
                   " AND a2.number = a.number ORDER BY r2.started DESC, r2.id DESC LIMIT 1) "
                   "FROM answers a JOIN results r ON r.id = a.result_id JOIN pupils p ON p.id = r.pupil_id "
                   "WHERE r.class_id = $1 AND r.started >= $2 AND r.started < $3 AND p.removed IS NULL "
                   "GROUP BY r.bank, a.number "
                   "ORDER BY CAST(sum(a.correct) AS double precision) / count(*), count(*) DESC, r.bank COLLATE \"C\", "
                   "a.number",
                   Params()(class_id)(period.from)(period.to));
        std::vector<QuestionStat> out;
        for (int i = 0; i < r.size(); ++i) {
            QuestionStat q;
            q.bank = r.text(i, 0);
            q.number = r.i32(i, 1);
            q.asked = r.i32(i, 2);
            q.answered_right = r.i32(i, 3);
            std::string last = r.text(i, 4);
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

    // The file goes as hexadecimal text, turned into bytes by the server.
    int64_t publish_lessons(int64_t class_id, const std::string& file, int64_t now) override
    {
        std::string hex(file.size() * 2 + 1, '\0');
        sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(file.data()), file.size());
        hex.pop_back();
        auto c = lease();
        return c
            ->run(
                "INSERT INTO class_lessons (class_id, version, file, published) VALUES ($1, 1, decode($2, 'hex'), $3) "
                "ON CONFLICT (class_id) DO UPDATE SET version = class_lessons.version + 1, file = excluded.file, "
                "published = excluded.published RETURNING version",
                Params()(class_id)(hex)(now))
            .i64(0, 0);
    }
    std::optional<LessonSet> lessons(int64_t class_id) override
    {
        auto c = lease();
        auto r = c->run("SELECT version, encode(file, 'hex'), published FROM class_lessons WHERE class_id = $1",
                        Params()(class_id));
        if (r.size() == 0) return std::nullopt;
        std::string hex = r.text(0, 1), file(hex.size() / 2, '\0');
        size_t len = 0;
        if (sodium_hex2bin(reinterpret_cast<unsigned char*>(file.data()), file.size(), hex.data(), hex.size(), nullptr,
                           &len, nullptr) != 0)
            throw StoreError("the stored lessons cannot be read");
        file.resize(len);
        return LessonSet{r.i64(0, 0), file, r.i64(0, 2)};
    }

private:
    Pool<Connection>::Lease lease() { return pool_.lease(); }

    static void migrate(Connection& c)
    {
        Transaction t(c);
        // Servers started together migrate one after the other.
        c.exec("SELECT pg_advisory_xact_lock(7261001)");
        c.exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
               "applied BIGINT NOT NULL)");
        int at = c.run("SELECT coalesce(max(version), 0) FROM schema_migrations").i32(0, 0);
        if (at > newest_version)
            throw StoreError("the database's schema is version " + std::to_string(at) +
                             ", newer than this program's (" + std::to_string(newest_version) +
                             "): it was written by a newer tellora-classroom, use that one; nothing was changed");
        for (const auto& m : migrations) {
            if (m.version <= at) continue;
            c.exec(m.sql);
            c.run("INSERT INTO schema_migrations (version, name, applied) "
                  "VALUES ($1, $2, extract(epoch FROM now())::bigint)",
                  Params()(static_cast<int64_t>(m.version))(std::string(m.name)));
        }
        t.commit();
    }

    static std::optional<Teacher> read_teacher(const Rows& r)
    {
        if (r.size() == 0) return std::nullopt;
        return Teacher{r.i64(0, 0), r.text(0, 1), r.text(0, 2), r.i32(0, 3) != 0};
    }
    static ClassInfo read_class(const Rows& r, int i)
    {
        return ClassInfo{r.i64(i, 0), r.i64(i, 1), r.text(i, 2), r.text(i, 3), r.i64(i, 4), r.i32(i, 5)};
    }
    static Result read_result(const Rows& s, int i)
    {
        Result r;
        r.id = s.i64(i, 0);
        r.uid = s.text(i, 1);
        r.class_id = s.i64(i, 2);
        r.pupil_id = s.i64(i, 3);
        r.pupil_name = s.text(i, 4);
        r.bank = s.text(i, 5);
        r.question_count = s.i32(i, 6);
        r.right_count = s.i32(i, 7);
        r.score = s.i32(i, 8);
        r.grade = s.text(i, 9);
        r.started = s.i64(i, 10);
        r.ended = s.i64(i, 11);
        r.received = s.i64(i, 12);
        return r;
    }

    // Two statements a result: the result, stored only for a pupil of the
    // code's class, and its answers as arrays.
    static AddReply add_one(Connection& c, const NewResult& item)
    {
        const Result& r = item.result;
        auto ins =
            c.run("INSERT INTO results (uid, class_id, pupil_id, bank, question_count, right_count, score, "
                  "grade, started, ended, received) SELECT $1, p.class_id, p.id, $3, $4, $5, $6, $7, $8, $9, $10 "
                  "FROM pupils p JOIN classes k ON k.id = p.class_id "
                  "WHERE p.id = $2 AND k.code = $11 AND p.removed IS NULL "
                  "ON CONFLICT (uid) DO NOTHING RETURNING id",
                  Params()(r.uid)(r.pupil_id)(r.bank)(int64_t{r.question_count})(int64_t{r.right_count})(
                      int64_t{r.score})(r.grade)(r.started)(r.ended)(r.received)(item.class_code));
        // Not stored: the id was stored before (a resend, or another
        // pupil's), or the pupil is not in the class of that code (a resent
        // result of a pupil removed since is still acknowledged).
        if (ins.size() == 0) return existing(c, r, AddOutcome::unknown_pupil);
        int64_t id = ins.i64(0, 0);
        if (r.answers.empty()) return AddReply{AddOutcome::added, id};
        std::vector<int64_t> numbers, chosen, right, correct;
        std::vector<std::string> questions, choices;
        for (const auto& a : r.answers) {
            numbers.push_back(a.number);
            questions.push_back(a.question);
            choices.push_back(nlohmann::json(a.choices).dump());
            chosen.push_back(a.chosen);
            right.push_back(a.right);
            correct.push_back(a.correct ? 1 : 0);
        }
        c.run("INSERT INTO answers (result_id, position, number, question, choices, chosen, right_choice, correct) "
              "SELECT $1, a.ord - 1, a.number, a.question, a.choices, a.chosen, a.right_choice, a.correct "
              "FROM unnest($2::integer[], $3::text[], $4::text[], $5::integer[], $6::integer[], $7::integer[]) "
              "WITH ORDINALITY AS a(number, question, choices, chosen, right_choice, correct, ord)",
              Params()(id)(array(numbers))(array(questions))(array(choices))(array(chosen))(array(right))(
                  array(correct)));
        return AddReply{AddOutcome::added, id};
    }
    // PostgreSQL's text form of an array: {1,2} and {"a","b \\"c\\""}.
    static std::string array(const std::vector<int64_t>& v)
    {
        std::string out = "{";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            out += std::to_string(v[i]);
        }
        out += '}';
        return out;
    }
    static std::string array(const std::vector<std::string>& v)
    {
        std::string out = "{";
        for (size_t i = 0; i < v.size(); ++i) {
            out += i ? ",\"" : "\"";
            for (char ch : v[i]) {
                if (ch == '"' || ch == '\\') out += '\\';
                out += ch;
            }
            out += '"';
        }
        return out + "}";
    }
    static AddReply existing(Connection& c, const Result& r, AddOutcome otherwise)
    {
        auto s = c.run("SELECT id, pupil_id FROM results WHERE uid = $1", Params()(r.uid));
        if (s.size() > 0) {
            if (s.i64(0, 1) == r.pupil_id) return AddReply{AddOutcome::duplicate, s.i64(0, 0)};
            return AddReply{AddOutcome::conflict, 0};
        }
        return AddReply{otherwise, 0};
    }

    Pool<Connection> pool_;
};

} // namespace

std::unique_ptr<Store> open_pg_store(const std::string& conninfo, size_t connections)
{
    return std::make_unique<PgStore>(conninfo, connections < 1 ? 1 : connections);
}

int pg_schema_version() { return newest_version; }

} // namespace classroom
