#include "classroom/service.h"

#include "classroom/lessons_file.h"

#include <pthread.h>
#include <sodium.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>

namespace classroom {

using nlohmann::json;

int64_t system_now()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

size_t utf8_length(const std::string& s)
{
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n;
        uint32_t cp;
        if (c < 0x80) {
            n = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            n = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 4;
            cp = c & 0x07;
        } else {
            throw BadInput("the text is not UTF-8");
        }
        if (i + n > s.size()) throw BadInput("the text is not UTF-8");
        for (size_t k = 1; k < n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) throw BadInput("the text is not UTF-8");
            cp = (cp << 6) | (d & 0x3F);
        }
        static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw BadInput("the text is not UTF-8");
        i += n;
        ++count;
    }
    return count;
}

std::string checked_text(const std::string& value, const char* what, size_t min, size_t max)
{
    size_t n;
    try {
        n = utf8_length(value);
    } catch (const BadInput&) {
        throw BadInput(std::string(what) + " is not UTF-8");
    }
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7F) throw BadInput(std::string(what) + " holds a control character");
    if (n < min) throw BadInput(std::string(what) + (min == 1 ? " is empty" : " is too short"));
    if (n > max) throw BadInput(std::string(what) + " is longer than " + std::to_string(max) + " characters");
    return value;
}

std::string checked_name(const std::string& value, const char* what)
{
    size_t a = value.find_first_not_of(" \t\r\n"), b = value.find_last_not_of(" \t\r\n");
    std::string trimmed = a == std::string::npos ? std::string() : value.substr(a, b - a + 1);
    return checked_text(trimmed, what, 1, 60);
}

// Letters and digits that cannot be taken for one another (no 0/O, 1/I/L).
static const char code_alphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
constexpr size_t code_length = 8;

std::string normalise_code(const std::string& typed)
{
    std::string out;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!std::strchr(code_alphabet, c) || c == '\0') return {};
        out += c;
        if (out.size() > code_length) return {};
    }
    return out.size() == code_length ? out : std::string();
}

std::string display_code(const std::string& code)
{
    return code.size() == code_length ? code.substr(0, 4) + "-" + code.substr(4) : code;
}

std::optional<int64_t> parse_time(const std::string& t)
{
    // YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)
    auto digits = [&](size_t at, size_t n, int& out) {
        if (at + n > t.size()) return false;
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (t.size() < 20 || !digits(0, 4, y) || t[4] != '-' || !digits(5, 2, mo) || t[7] != '-' || !digits(8, 2, d) ||
        (t[10] != 'T' && t[10] != 't') || !digits(11, 2, h) || t[13] != ':' || !digits(14, 2, mi) || t[16] != ':' ||
        !digits(17, 2, s))
        return std::nullopt;
    size_t i = 19;
    if (i < t.size() && t[i] == '.') {
        ++i;
        size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i == start || i - start > 9) return std::nullopt;
    }
    int offset = 0;
    if (i < t.size() && (t[i] == 'Z' || t[i] == 'z')) {
        ++i;
    } else if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        int oh, om;
        if (!digits(i + 1, 2, oh) || i + 3 >= t.size() || t[i + 3] != ':' || !digits(i + 4, 2, om) || oh > 23 ||
            om > 59)
            return std::nullopt;
        offset = (oh * 60 + om) * 60 * (t[i] == '+' ? 1 : -1);
        i += 6;
    } else {
        return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 2000 || y > 2100 || mo < 1 || mo > 12 || d < 1 || d > days[mo - 1] || (mo == 2 && d == 29 && !leap) ||
        h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s > 59 ? 59 : s;
    return static_cast<int64_t>(timegm(&tm)) - offset;
}

std::string format_time(int64_t t)
{
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

int score_of(int right, int count) { return count > 0 ? (right * 100 + count - 1) / count : 0; }

namespace {

void only_keys(const json& object, const char* what, std::initializer_list<const char*> keys)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) {
            std::string key = it.key();
            try {
                key = checked_text(key, "a key", 0, 40);
            } catch (const BadInput&) {
                key = "?";
            }
            throw BadInput(std::string(what) + " has an unknown field \"" + key + "\"");
        }
    }
}

const json& field(const json& object, const char* name, const std::string& where)
{
    auto it = object.find(name);
    if (it == object.end()) throw BadInput(where + name + " is missing");
    return *it;
}

std::string string_field(const json& o, const char* name, const std::string& where, size_t min, size_t max)
{
    const json& v = field(o, name, where);
    if (!v.is_string()) throw BadInput(where + name + " must be a string");
    return checked_text(v.get<std::string>(), (where + name).c_str(), min, max);
}

int64_t int_field(const json& o, const char* name, const std::string& where, int64_t min, int64_t max)
{
    const json& v = field(o, name, where);
    if (!v.is_number_integer()) throw BadInput(where + name + " must be a whole number");
    int64_t n =
        v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : v.get<int64_t>();
    if (n < min || n > max)
        throw BadInput(where + name + " must be from " + std::to_string(min) + " to " + std::to_string(max));
    return n;
}

} // namespace

NewResult parse_result(const json& body, int64_t received)
{
    if (!body.is_object()) throw BadInput("the record must be a JSON object");
    only_keys(
        body, "the record",
        {"id", "class_code", "pupil", "bank", "question_count", "score", "grade", "started", "ended", "questions"});
    NewResult out;
    Result& r = out.result;
    r.uid = string_field(body, "id", "", 8, 64);
    for (char c : r.uid)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            throw BadInput("id may hold only letters A-Z and a-z, digits, - and _");
    std::string code = string_field(body, "class_code", "", 1, 20);
    out.class_code = normalise_code(code);
    if (out.class_code.empty()) throw BadInput("class_code is not a class code (8 letters and digits)");
    r.pupil_id = int_field(body, "pupil", "", 1, INT64_MAX);
    r.bank = string_field(body, "bank", "", 1, 64);
    r.question_count = static_cast<int>(int_field(body, "question_count", "", 1, 100));
    r.score = static_cast<int>(int_field(body, "score", "", 0, 100));
    r.grade = string_field(body, "grade", "", 1, 40);
    auto started = parse_time(string_field(body, "started", "", 1, 40));
    if (!started) throw BadInput("started is not a time such as 2027-01-04T08:10:00Z");
    auto ended = parse_time(string_field(body, "ended", "", 1, 40));
    if (!ended) throw BadInput("ended is not a time such as 2027-01-04T08:10:00Z");
    if (*ended < *started) throw BadInput("ended is before started");
    if (*ended - *started > 7 * 86400) throw BadInput("the quiz lasted more than a week");
    r.started = *started;
    r.ended = *ended;
    r.received = received;

    const json& qs = field(body, "questions", "");
    if (!qs.is_array()) throw BadInput("questions must be an array");
    if (qs.size() != static_cast<size_t>(r.question_count))
        throw BadInput("questions holds " + std::to_string(qs.size()) + " questions, question_count says " +
                       std::to_string(r.question_count));
    for (size_t i = 0; i < qs.size(); ++i) {
        const json& q = qs[i];
        std::string where = "questions[" + std::to_string(i) + "].";
        if (!q.is_object()) throw BadInput("questions[" + std::to_string(i) + "] must be an object");
        only_keys(q, ("questions[" + std::to_string(i) + "]").c_str(),
                  {"number", "question", "choices", "chosen", "right", "correct"});
        Answer a;
        a.number = static_cast<int>(int_field(q, "number", where, 1, 100000));
        a.question = string_field(q, "question", where, 1, 200);
        const json& choices = field(q, "choices", where);
        if (!choices.is_array() || choices.size() < 2 || choices.size() > 6)
            throw BadInput(where + "choices must be an array of 2 to 6 texts");
        for (size_t k = 0; k < choices.size(); ++k) {
            if (!choices[k].is_string()) throw BadInput(where + "choices must be an array of 2 to 6 texts");
            a.choices.push_back(checked_text(choices[k].get<std::string>(),
                                             (where + "choices[" + std::to_string(k) + "]").c_str(), 1, 100));
        }
        int last = static_cast<int>(a.choices.size()) - 1;
        a.chosen = static_cast<int>(int_field(q, "chosen", where, 0, last));
        a.right = static_cast<int>(int_field(q, "right", where, 0, last));
        const json& correct = field(q, "correct", where);
        if (!correct.is_boolean()) throw BadInput(where + "correct must be true or false");
        a.correct = correct.get<bool>();
        if (a.correct != (a.chosen == a.right))
            throw BadInput(where + "correct must say whether chosen is the right answer");
        r.right_count += a.correct ? 1 : 0;
        r.answers.push_back(std::move(a));
    }
    if (r.score != score_of(r.right_count, r.question_count))
        throw BadInput("score is " + std::to_string(r.score) + ", but " + std::to_string(r.right_count) + " right of " +
                       std::to_string(r.question_count) + " make " +
                       std::to_string(score_of(r.right_count, r.question_count)));
    return out;
}

std::string hash_password(const std::string& password)
{
    if (password.size() < 8) throw BadInput("the password must have at least 8 characters");
    if (password.size() > 1024) throw BadInput("the password is longer than 1024 characters");
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw StoreError("not enough memory to hash the password");
    return out;
}

static std::string random_hex(size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

std::string token_digest(const std::string& token)
{
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    char hex[65];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

Service::Service(Store& store, Clock clock) : store_(store), clock_(std::move(clock))
{
    if (sodium_init() < 0) throw StoreError("libsodium cannot start");
    writer_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "results-writer");
        writer();
    });
}

Service::~Service()
{
    {
        std::lock_guard lock(queue_mutex_);
        stopping_ = true;
    }
    queue_cv_.notify_all();
    writer_.join();
}

ClassInfo Service::class_for_code(const std::string& typed, const std::string& client)
{
    std::string code = normalise_code(typed);
    if (code.empty()) throw BadInput("a class code has 8 letters and digits");
    int64_t t = now();
    std::string key = "code:" + client;
    if (store_.login_failures(key, t - failure_window) >= max_unknown_codes)
        throw Refused(429, "too many unknown class codes from this device: try again in a quarter of an hour");
    auto c = store_.class_by_code(code);
    if (!c) {
        store_.add_login_failure(key, t);
        throw Refused(404, "no class has this code");
    }
    return *c;
}

AddReply Service::post_result(const json& body)
{
    Pending p{parse_result(body, now()), std::nullopt, nullptr, false, {}};
    {
        std::unique_lock lock(queue_mutex_);
        if (stopping_) throw Refused(503, "the server is stopping");
        queue_.push_back(&p);
        queue_cv_.notify_one();
        p.cv.wait(lock, [&] { return p.done; });
    }
    if (p.error) std::rethrow_exception(p.error);
    switch (p.reply->outcome) {
    case AddOutcome::added:
    case AddOutcome::duplicate: return *p.reply;
    case AddOutcome::unknown_pupil: throw Refused(403, "this pupil is not in the class of this code");
    case AddOutcome::conflict: throw Refused(409, "this id was used for another pupil's result");
    }
    return *p.reply;
}

// The one writer of results: it takes every result waiting and stores them
// in one transaction; those that arrive meanwhile wait for the next.
void Service::writer()
{
    constexpr size_t max_batch = 1000;
    std::unique_lock lock(queue_mutex_);
    for (;;) {
        queue_cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and nothing is left
        std::vector<Pending*> batch;
        while (!queue_.empty() && batch.size() < max_batch) {
            batch.push_back(queue_.front());
            queue_.pop_front();
        }
        lock.unlock();
        std::vector<NewResult> items;
        items.reserve(batch.size());
        for (auto* p : batch) items.push_back(std::move(p->item)); // its request reads only the reply
        std::vector<AddReply> replies;
        std::exception_ptr error;
        auto start = std::chrono::steady_clock::now();
        try {
            replies = store_.add_results(items);
        } catch (...) {
            error = std::current_exception();
        }
        double busy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        lock.lock();
        counts_.results += batch.size();
        counts_.transactions += 1;
        counts_.busy_seconds += busy;
        for (size_t i = 0; i < batch.size(); ++i) {
            if (error)
                batch[i]->error = error;
            else
                batch[i]->reply = replies[i];
            batch[i]->done = true;
            batch[i]->cv.notify_one(); // under the lock: the request may end as soon as it is let go
        }
    }
}

std::string checked_login(const std::string& typed)
{
    size_t a = typed.find_first_not_of(" \t"), b = typed.find_last_not_of(" \t");
    std::string login = a == std::string::npos ? std::string() : typed.substr(a, b - a + 1);
    if (login.empty()) throw BadInput("the login is empty");
    if (login.size() > 32) throw BadInput("the login is longer than 32 characters");
    for (char& c : login) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            throw BadInput("a login holds only the letters a-z, digits, '.', '_' and '-'");
    }
    return login;
}

Service::WriterCounts Service::writer_counts()
{
    std::lock_guard lock(queue_mutex_);
    return counts_;
}

LoginResult Service::login(const std::string& typed_login, const std::string& password, const std::string& client)
{
    LoginResult out;
    if (!store_.any_password_set()) {
        out.kind = LoginResult::no_password;
        return out;
    }
    std::optional<Teacher> teacher;
    try {
        teacher =
            store_.teacher_by_login(typed_login.empty() ? std::string(teacher_login) : checked_login(typed_login));
    } catch (const BadInput&) {
    }
    int64_t t = now();
    std::string client_key = "client:" + client;
    if (store_.login_failures(client_key, t - failure_window) >= max_failures_per_client ||
        store_.login_failures("all", t - failure_window) >= max_failures_overall) {
        out.kind = LoginResult::limited;
        return out;
    }
    bool good;
    {
        // An unknown login costs the same verification as a known one.
        static const std::string unknown = hash_password("a login that no one has");
        const std::string& hash = teacher && !teacher->password_hash.empty() ? teacher->password_hash : unknown;
        std::lock_guard lock(verify_mutex_);
        good = password.size() <= 1024 &&
               crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0 && teacher &&
               !teacher->password_hash.empty();
    }
    if (!good) {
        store_.add_login_failure(client_key, t);
        store_.add_login_failure("all", t);
        out.kind = LoginResult::wrong;
        return out;
    }
    store_.clear_login_failures(client_key);
    store_.delete_expired_sessions(t);
    out.kind = LoginResult::ok;
    out.token = random_hex(32);
    out.session = Session{token_digest(out.token), teacher->id, random_hex(32), t, t + session_length};
    store_.create_session(out.session);
    return out;
}

std::optional<Session> Service::session(const std::string& token)
{
    if (token.size() != 64) return std::nullopt;
    return store_.find_session(token_digest(token), now());
}

void Service::logout(const std::string& token)
{
    if (token.size() == 64) store_.delete_session(token_digest(token));
}

std::string Service::fresh_code()
{
    std::string code;
    for (size_t i = 0; i < code_length; ++i) code += code_alphabet[randombytes_uniform(sizeof code_alphabet - 1)];
    return code;
}

int64_t Service::create_class(int64_t teacher, const std::string& name)
{
    std::string n = checked_name(name, "the class's name");
    for (int attempt = 0; attempt < 20; ++attempt)
        if (auto id = store_.create_class(teacher, n, fresh_code(), now())) return *id;
    throw StoreError("no free class code was found");
}

void Service::rename_class(int64_t teacher, int64_t class_id, const std::string& name)
{
    std::string n = checked_name(name, "the class's name");
    if (!store_.rename_class(teacher, class_id, n)) throw Refused(404, "no such class");
}

void Service::new_class_code(int64_t teacher, int64_t class_id)
{
    class_of(teacher, class_id);
    for (int attempt = 0; attempt < 20; ++attempt)
        if (store_.set_class_code(teacher, class_id, fresh_code())) return;
    throw StoreError("no free class code was found");
}

ClassInfo Service::class_of(int64_t teacher, int64_t class_id)
{
    auto c = store_.class_of_teacher(teacher, class_id);
    if (!c) throw Refused(404, "no such class");
    return *c;
}

int64_t Service::add_pupil(int64_t teacher, int64_t class_id, const std::string& name)
{
    std::string n = checked_name(name, "the pupil's name");
    class_of(teacher, class_id);
    auto id = store_.add_pupil(class_id, n, now());
    if (!id) throw Refused(409, "the class has a pupil of this name already");
    return *id;
}

void Service::remove_pupil(int64_t teacher, int64_t class_id, int64_t pupil_id)
{
    class_of(teacher, class_id);
    if (!store_.remove_pupil(class_id, pupil_id, now())) throw Refused(404, "no such pupil in the class");
}

bool Service::is_admin(int64_t teacher)
{
    auto t = store_.teacher_by_id(teacher);
    return t && t->admin;
}

int64_t Service::create_teacher(int64_t admin, const std::string& login, const std::string& password)
{
    if (!is_admin(admin)) throw Refused(403, "only the administrator makes teachers");
    std::string l = checked_login(login);
    auto id = store_.create_teacher(l, hash_password(password));
    if (!id) throw Refused(409, "a teacher of this login exists already");
    return *id;
}

std::vector<Teacher> Service::teachers(int64_t admin)
{
    if (!is_admin(admin)) throw Refused(403, "only the administrator makes teachers");
    return store_.teachers();
}

int64_t Service::publish_lessons(int64_t teacher, int64_t class_id, const std::string& file)
{
    class_of(teacher, class_id);
    read_lessons_export(file);
    return store_.publish_lessons(class_id, file, now());
}

} // namespace classroom
