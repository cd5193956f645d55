// The classroom's storage, as the service sees it: one abstract class, one
// implementation per database engine (sqlite_store.h; others behind the same
// calls). Everything a request needs is kept here and nowhere else in the
// process (sessions, CSRF tokens, login failures, class codes), so that
// several servers on one database serve the same classes.
//
// Times are whole seconds since 1970-01-01 UTC. Every call is safe from any
// thread; a call that changes more than one row does it in one transaction.
// A failure of the engine (disk full, database locked for too long) throws
// StoreError; the outcomes a caller expects (a name taken, an unknown id) are
// return values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace classroom {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Teacher {
    int64_t id = 0;
    std::string login;
    std::string password_hash; // argon2id string of crypto_pwhash_str; empty when no password is set
    bool admin = false;
};

struct Session {
    std::string token_hash; // a digest of the cookie's token: the token itself is never stored
    int64_t teacher_id = 0;
    std::string csrf;
    int64_t created = 0;
    int64_t expires = 0;
};

struct ClassInfo {
    int64_t id = 0;
    int64_t teacher_id = 0;
    std::string name;
    std::string code; // the class code, as stored (upper case, no dash)
    int64_t created = 0;
    int pupils = 0; // pupils in the class now
};

struct Pupil {
    int64_t id = 0;
    int64_t class_id = 0;
    std::string name;
    int64_t created = 0;
};

// One question of a quiz as the pupil saw it.
struct Answer {
    int number = 0; // the question's number in its bank, from 1
    std::string question;
    std::vector<std::string> choices;
    int chosen = 0; // index into choices, from 0
    int right = 0;  // index of the right choice
    bool correct = false;
};

struct Result {
    int64_t id = 0;
    std::string uid; // the id made on the device
    int64_t class_id = 0;
    int64_t pupil_id = 0;
    std::string pupil_name; // filled by the reading calls
    std::string bank;
    int question_count = 0;
    int right_count = 0;
    int score = 0; // percentage 0 to 100
    std::string grade;
    int64_t started = 0;
    int64_t ended = 0;
    int64_t received = 0;
    std::vector<Answer> answers; // filled only where a call says so
};

// A result as it arrives: for a pupil of the class whose code the device holds.
struct NewResult {
    std::string class_code;
    Result result; // pupil_id, uid and the record; id, class_id and pupil_name are ignored
};

enum class AddOutcome {
    added,
    duplicate,     // the same uid was stored before, for the same pupil: acknowledged again
    unknown_pupil, // no such pupil in the class of that code (or the pupil was removed)
    conflict,      // the uid was stored before for another pupil
};

struct AddReply {
    AddOutcome outcome = AddOutcome::added;
    int64_t result_id = 0; // the stored result's id for added and duplicate
};

// A question's answers over a period, by bank and number.
struct QuestionStat {
    std::string bank;
    int number = 0;
    std::string question; // as last seen
    std::vector<std::string> choices;
    int right = 0;
    int asked = 0;
    int answered_right = 0;
};

// Each pupil's summary over a period.
struct PupilSummary {
    Pupil pupil;
    int quizzes = 0;
    double average = 0; // mean score
    int best = 0;
    int64_t last = 0; // end of the newest quiz, 0 for none
};

// The lessons a teacher published to a class: the lesson editor's export
// file, kept whole, and its version (1 for the first publishing, one more
// for each after).
struct LessonSet {
    int64_t version = 0;
    std::string file;
    int64_t published = 0;
};

struct Period {
    int64_t from = 0;       // started at or after
    int64_t to = INT64_MAX; // started before
};

class Store {
public:
    virtual ~Store() = default;

    // The schema version the database is at (after the migrations opening it applied).
    virtual int schema_version() = 0;

    // Teachers. set_password makes the teacher of that login when there is none.
    virtual std::optional<Teacher> teacher_by_login(const std::string& login) = 0;
    virtual std::optional<Teacher> teacher_by_id(int64_t id) = 0;
    virtual int64_t set_password(const std::string& login, const std::string& hash, bool admin) = 0;
    virtual bool any_password_set() = 0;
    // A new teacher (not an administrator); nullopt when the login is taken.
    virtual std::optional<int64_t> create_teacher(const std::string& login, const std::string& hash) = 0;
    virtual std::vector<Teacher> teachers() = 0; // by login

    // Sessions of teachers, found by the digest of their token while not expired at now.
    virtual void create_session(const Session& session) = 0;
    virtual std::optional<Session> find_session(const std::string& token_hash, int64_t now) = 0;
    virtual void delete_session(const std::string& token_hash) = 0;
    virtual void delete_expired_sessions(int64_t now) = 0;

    // Failed logins by key (a client address, or a key for all of them): the
    // count since a time, one more, and none (after a good login).
    virtual int login_failures(const std::string& key, int64_t since) = 0;
    virtual void add_login_failure(const std::string& key, int64_t now) = 0;
    virtual void clear_login_failures(const std::string& key) = 0;

    // Classes of a teacher. create_class returns nullopt when the code is taken.
    virtual std::optional<int64_t> create_class(int64_t teacher_id, const std::string& name, const std::string& code,
                                                int64_t now) = 0;
    virtual bool rename_class(int64_t teacher_id, int64_t class_id, const std::string& name) = 0;
    virtual bool set_class_code(int64_t teacher_id, int64_t class_id, const std::string& code) = 0; // false when taken
    virtual std::vector<ClassInfo> classes(int64_t teacher_id) = 0;
    virtual std::optional<ClassInfo> class_of_teacher(int64_t teacher_id, int64_t class_id) = 0;
    virtual std::optional<ClassInfo> class_by_code(const std::string& code) = 0;

    // Pupils of a class. add_pupil returns nullopt when the class has a pupil of that name.
    // remove_pupil keeps the pupil's results; the pupil leaves the class's lists.
    virtual std::optional<int64_t> add_pupil(int64_t class_id, const std::string& name, int64_t now) = 0;
    virtual bool remove_pupil(int64_t class_id, int64_t pupil_id, int64_t now) = 0;
    virtual std::vector<Pupil> pupils(int64_t class_id) = 0;
    virtual std::optional<Pupil> pupil(int64_t class_id, int64_t pupil_id) = 0;

    // Results. add_results stores a batch in one durable transaction and
    // answers each in order; it returns only after the commit.
    virtual std::vector<AddReply> add_results(const std::vector<NewResult>& batch) = 0;
    // Newest first; pupil_id 0 for every pupil; limit 0 for all.
    virtual std::vector<Result> results(int64_t class_id, int64_t pupil_id, const Period& period, int limit,
                                        int offset) = 0;
    virtual int count_results(int64_t class_id, int64_t pupil_id, const Period& period) = 0;
    // One result with its answers.
    virtual std::optional<Result> result(int64_t class_id, int64_t result_id) = 0;
    virtual std::vector<PupilSummary> summaries(int64_t class_id, const Period& period) = 0;
    // Every question asked in the period, hardest (smallest share right) first.
    virtual std::vector<QuestionStat> question_stats(int64_t class_id, const Period& period) = 0;

    // The class's lessons: publishing replaces the set whole in one statement
    // and returns its new version; a reader sees the old set or the new one.
    virtual int64_t publish_lessons(int64_t class_id, const std::string& file, int64_t now) = 0;
    virtual std::optional<LessonSet> lessons(int64_t class_id) = 0;
};

// The engine for a --db argument: a postgresql:// URI or a libpq connection
// string (PostgreSQL), otherwise a file name (SQLite). Applies the
// migrations; throws StoreError with a message for the user when the database
// cannot be opened or its schema is newer than this program's.
std::unique_ptr<Store> open_store(const std::string& where);

} // namespace classroom
