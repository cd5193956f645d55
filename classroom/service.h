// The classroom's rules: what a pupil's device and a teacher may do, the
// checks of every input, and the writing of results in groups (the requests
// that arrive while one commit is on its way share the next transaction).
// Engine-neutral: everything it keeps is in the Store.
#pragma once

#include "classroom/store.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <thread>

namespace classroom {

// An input that breaks a rule: the request is answered 400 with the message
// and nothing is changed.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A request that is well formed but not allowed (status 403, 404, 409 or 429).
struct Refused : std::runtime_error {
    Refused(int status, const std::string& message) : std::runtime_error(message), status(status) {}
    int status;
};

using Clock = std::function<int64_t()>;
int64_t system_now();

// The checks of outside text: valid UTF-8 (the JSON reader checks that too),
// no control characters, between min and max characters (code points) long.
// Names are trimmed of surrounding white space first.
std::string checked_text(const std::string& value, const char* what, size_t min, size_t max);
std::string checked_name(const std::string& value, const char* what);
size_t utf8_length(const std::string& value); // code points; throws BadInput when the text is not UTF-8

// A class code as typed (any case, dashes and spaces anywhere) in its stored
// form, or empty when it cannot be one.
std::string normalise_code(const std::string& typed);
// The stored code shown to people: ABCD-EFGH.
std::string display_code(const std::string& code);

// A quiz result as the device posts it (classroom/API.md), checked whole.
NewResult parse_result(const nlohmann::json& body, int64_t received);

// Times in the records: RFC 3339 in UTC or with an offset.
std::optional<int64_t> parse_time(const std::string& text);
std::string format_time(int64_t t); // 2027-01-04T08:10:00Z

// The percentage of a quiz, rounded up as the score screen rounds it.
int score_of(int right, int count);

constexpr const char* teacher_login = "teacher";
constexpr const char* admin_login = "admin"; // the administrator's login unless another is given

// A login as a teacher types it: 1 to 32 of a-z, 0-9, '.', '_' and '-'
// (letters taken in lower case); throws BadInput.
std::string checked_login(const std::string& typed);

struct LoginResult {
    enum Kind { ok, no_password, limited, wrong } kind = wrong;
    std::string token; // for the cookie
    Session session;
};

// The password's argon2id string (crypto_pwhash_str); throws on too short a password.
std::string hash_password(const std::string& password);

class Service {
public:
    explicit Service(Store& store, Clock clock = system_now);
    ~Service();
    Service(const Service&) = delete;

    Store& store() { return store_; }
    int64_t now() const { return clock_(); }

    // The pupil's device.
    // Refused 404 when no class has it; 429 after too many unknown codes
    // from one client in the window, so that codes cannot be guessed.
    static constexpr int max_unknown_codes = 100;
    ClassInfo class_for_code(const std::string& typed, const std::string& client);
    // Checks the record, stores it with the others that arrive together and
    // answers when its transaction is durable. Throws BadInput or Refused.
    AddReply post_result(const nlohmann::json& body);

    // The teacher.
    static constexpr int max_failures_per_client = 5;
    static constexpr int max_failures_overall = 50;
    static constexpr int64_t failure_window = 15 * 60;
    static constexpr int64_t session_length = 12 * 3600;
    // login: a teacher's or the administrator's; empty for the school's one
    // teacher (teacher_login).
    LoginResult login(const std::string& login, const std::string& password, const std::string& client);
    std::optional<Session> session(const std::string& token);
    void logout(const std::string& token);

    int64_t create_class(int64_t teacher, const std::string& name);
    void rename_class(int64_t teacher, int64_t class_id, const std::string& name);
    void new_class_code(int64_t teacher, int64_t class_id);
    ClassInfo class_of(int64_t teacher, int64_t class_id); // Refused 404 when not the teacher's
    int64_t add_pupil(int64_t teacher, int64_t class_id, const std::string& name);
    void remove_pupil(int64_t teacher, int64_t class_id, int64_t pupil_id);

    // The administrator (a teacher marked admin) makes teachers; Refused 403
    // for anyone else, 409 when the login is taken.
    bool is_admin(int64_t teacher);
    int64_t create_teacher(int64_t admin, const std::string& login, const std::string& password);
    std::vector<Teacher> teachers(int64_t admin);

    // The class's lessons: an export of the lesson editor, checked whole,
    // replaces the class's set; returns the new version.
    int64_t publish_lessons(int64_t teacher, int64_t class_id, const std::string& file);

    // Results written and the transactions they took, since the start.
    struct WriterCounts {
        uint64_t results = 0, transactions = 0;
        double busy_seconds = 0; // in the store's calls
    };
    WriterCounts writer_counts();

private:
    std::string fresh_code();
    void writer();

    struct Pending {
        NewResult item;
        std::optional<AddReply> reply;
        std::exception_ptr error;
        bool done = false;
        std::condition_variable cv; // its own, so that a commit wakes only the requests it answers
    };
    Store& store_;
    Clock clock_;
    std::mutex verify_mutex_; // one argon2id verification at a time: each takes 64 MiB
    std::mutex queue_mutex_;
    std::condition_variable queue_cv_;
    std::deque<Pending*> queue_;
    bool stopping_ = false;
    WriterCounts counts_;
    std::thread writer_;
};

std::string token_digest(const std::string& token);

} // namespace classroom
