// The desktop's result queue and its sending to the class's server.
#include "platform/results_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/internal.h"
#include "platform/results.h"
#include "platform/safe_write.h"

namespace pc {

namespace {

constexpr std::string_view line_tag = "TQ1 ";

std::uint32_t crc32(std::string_view s)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool has_control(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::string read_whole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The code as the server's URL takes it: its letters and digits only.
std::string bare_code(const std::string& code)
{
    std::string out;
    for (char c : code)
        if (c != '-' && c != ' ') out += c;
    return out;
}

} // namespace

std::string queue_line(const queued_result& r)
{
    std::string payload = r.id + '\t' + r.class_code + '\t' + r.pupil + '\t' + r.json;
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x ", crc32(payload));
    return std::string(line_tag) + crc + payload;
}

bool parse_queue_line(std::string_view line, queued_result& out)
{
    if (line.size() < line_tag.size() + 9 || line.substr(0, line_tag.size()) != line_tag) return false;
    std::string_view crc_text = line.substr(line_tag.size(), 8);
    if (line[line_tag.size() + 8] != ' ') return false;
    std::string_view payload = line.substr(line_tag.size() + 9);
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", crc32(payload));
    if (crc_text != crc) return false;
    std::string_view fields[4];
    for (int i = 0; i < 3; ++i) {
        std::size_t tab = payload.find('\t');
        if (tab == std::string_view::npos) return false;
        fields[i] = payload.substr(0, tab);
        payload.remove_prefix(tab + 1);
    }
    fields[3] = payload;
    if (fields[0].empty() || fields[3].empty() || fields[3].front() != '{') return false;
    out = {std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3])};
    return true;
}

bool append_result(const std::string& path, const queued_result& r, std::string* error)
{
    auto fail = [&](const char* what) {
        if (error) *error = path + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    bool existed = ::access(path.c_str(), F_OK) == 0;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot open");
    std::string line = queue_line(r) + '\n';
    // A crash in the middle of an append leaves a last line without its line
    // feed: ending it keeps the new record off that cut line.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') line.insert(line.begin(), '\n');
    }
    fault_point("append result");
    // One write, so that a line is either there whole or cut at its end.
    ssize_t n = ::write(fd, line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
        int e = errno;
        ::close(fd);
        errno = n < 0 ? e : ENOSPC;
        return fail("cannot write");
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush");
    }
    ::close(fd);
    if (!existed && !sync_directory_of(path, error)) return false;
    return true;
}

std::vector<queued_result> read_results(const std::string& path, int* dropped)
{
    std::vector<queued_result> out;
    int bad = 0;
    std::string all = read_whole(path);
    std::string_view rest = all;
    while (!rest.empty()) {
        std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        if (line.empty()) continue;
        queued_result r;
        if (parse_queue_line(line, r))
            out.push_back(std::move(r));
        else
            ++bad;
    }
    if (dropped) *dropped = bad;
    return out;
}

bool remove_results(const std::string& path, const std::set<std::string>& ids, std::string* error)
{
    std::string kept;
    for (const queued_result& r : read_results(path))
        if (!ids.count(r.id)) kept += queue_line(r) + '\n';
    if (kept.empty()) return remove_durably(path, error);
    return replace_file(path, kept.data(), kept.size(), error);
}

std::string result_body(const queued_result& r, long pupil_id)
{
    return "{\"class_code\":" + json_string(r.class_code) + ",\"pupil\":" + std::to_string(pupil_id) + "," +
           r.json.substr(1);
}

send_outcome outcome_of_status(int status)
{
    if (status == 200) return send_outcome::acknowledged;
    // The record itself is at fault, or no longer the class's: sending it
    // again cannot help.
    if (status == 400 || status == 403 || status == 409 || status == 413) return send_outcome::refused;
    return send_outcome::retry;
}

classroom_settings read_classroom_settings(std::string* error)
{
    classroom_settings s;
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    s.server = env("TELLORA_CLASSROOM");
    s.class_code = env("TELLORA_CLASS_CODE");
    s.pupil = env("TELLORA_PUPIL");
    if (s.server.empty() && s.class_code.empty() && s.pupil.empty()) return s;
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return classroom_settings{};
    };
    if (s.server.empty() || s.class_code.empty() || s.pupil.empty())
        return refuse("a classroom needs all three of TELLORA_CLASSROOM, TELLORA_CLASS_CODE and TELLORA_PUPIL");
    while (!s.server.empty() && s.server.back() == '/') s.server.pop_back();
    std::string rest;
    if (s.server.rfind("http://", 0) == 0)
        rest = s.server.substr(7);
    else if (s.server.rfind("https://", 0) == 0)
        rest = s.server.substr(8);
    else
        return refuse("TELLORA_CLASSROOM must be the server's address as http://HOST:PORT or https://HOST:PORT");
    if (rest.empty() || rest.size() > 255 || has_control(rest) || rest.find_first_of("/?#@ \\") != std::string::npos)
        return refuse("TELLORA_CLASSROOM must be the server's address as http://HOST:PORT or https://HOST:PORT");
    std::string code = bare_code(s.class_code);
    bool code_ok = code.size() == 8;
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c))) code_ok = false;
    if (!code_ok) return refuse("TELLORA_CLASS_CODE must be the class code the teacher gave, such as K7QM-2XPA");
    if (s.pupil.size() > 400 || has_control(s.pupil))
        return refuse("TELLORA_PUPIL must be the pupil's name as the class lists it, or their number");
    s.set = true;
    return s;
}

// --- the calls of the programs ----------------------------------------------

void record_quiz_result(const quiz_result& r)
{
    std::string error;
    classroom_settings s = read_classroom_settings(&error);
    if (!s.set) return;
    queued_result q{new_result_id(), s.class_code, s.pupil, result_json(r, "")};
    // The id goes into the record's JSON too: the API's first field.
    q.json = result_json(r, q.id);
    if (!append_result(result_queue_file, q, &error)) {
        journal("result-not-queued " + error);
        return;
    }
    journal("result-queued " + q.id);
}

namespace {

// The pupil's id in the class: TELLORA_PUPIL as a number, or the one pupil
// of that name in the class's list. 0 when there is none (yet); `reached`
// is false when the server did not answer.
long pupil_id(httplib::Client& client, const std::string& code, const std::string& pupil, bool& reached,
              std::map<std::string, long>& known)
{
    reached = true;
    if (!pupil.empty() && pupil.size() < 10 && pupil.find_first_not_of("0123456789") == std::string::npos)
        return std::stol(pupil);
    std::string key = code + '\t' + pupil;
    if (auto k = known.find(key); k != known.end()) return k->second;
    auto res = client.Get("/api/v1/classes/" + bare_code(code));
    if (!res) {
        reached = false;
        return 0;
    }
    long id = 0;
    if (res->status == 200) {
        auto j = nlohmann::json::parse(res->body, nullptr, false);
        int matches = 0;
        if (j.is_object() && j.contains("pupils") && j["pupils"].is_array())
            for (const auto& p : j["pupils"])
                if (p.is_object() && p.value("name", std::string()) == pupil && p["id"].is_number_integer()) {
                    id = p["id"].get<long>();
                    ++matches;
                }
        if (matches != 1) id = 0; // two pupils of one name: say which by number
    }
    known[key] = id;
    return id;
}

} // namespace

namespace {

bool base64_decode(const std::string& in, std::string& out)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    out.clear();
    if (in.size() % 4) return false;
    for (std::size_t i = 0; i < in.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = in[i + k];
            if (c == '=' && i + 4 == in.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad || (v[k] = value(c)) < 0) {
                return false;
            }
        }
        std::uint32_t w = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += static_cast<char>(w >> 16);
        if (pad < 2) out += static_cast<char>((w >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(w & 0xFF);
    }
    return true;
}

// A name the history module opens: lesson.sav, NAME.hdr or NAME.bdy.
bool lesson_file_name(const std::string& name)
{
    if (name == "lesson.sav") return true;
    if (name.size() < 5 || name.size() > 12) return false;
    std::string ext = name.substr(name.size() - 4);
    if (ext != ".hdr" && ext != ".bdy") return false;
    for (std::size_t i = 0; i + 4 < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

// The version of the set kept now, or -1.
long kept_version()
{
    std::ifstream in(class_lessons_file);
    std::string tag, one;
    long v = -1;
    if (in >> tag >> one >> v && tag == "TELLORA-CLASS-LESSONS" && one == "1") return v;
    return -1;
}

} // namespace

void take_class_lessons()
{
    classroom_settings s = read_classroom_settings(nullptr);
    if (!s.set) return;
    httplib::Client client(s.server);
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(3, 0);
    long kept = kept_version();
    httplib::Headers headers;
    if (kept >= 0) headers.emplace("If-None-Match", "\"lessons-" + std::to_string(kept) + "\"");
    auto res = client.Get("/api/v1/classes/" + bare_code(s.class_code) + "/lessons", headers);
    if (!res || res->status == 304) return;
    if (res->status != 200) {
        journal("class-lessons-refused " + std::to_string(res->status));
        return;
    }
    auto j = nlohmann::json::parse(res->body, nullptr, false);
    std::vector<std::pair<std::string, std::string>> files;
    long version = -1;
    bool ok = j.is_object() && j.contains("version") && j["version"].is_number_integer() && j.contains("files") &&
              j["files"].is_array() && j["files"].size() <= 25;
    if (ok) version = j["version"].get<long>();
    if (ok)
        for (const auto& f : j["files"]) {
            std::string bytes;
            if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("data") ||
                !f["data"].is_string() || !lesson_file_name(f["name"].get<std::string>()) ||
                !base64_decode(f["data"].get<std::string>(), bytes) || bytes.size() > 65536) {
                ok = false;
                break;
            }
            files.emplace_back(f["name"].get<std::string>(), std::move(bytes));
        }
    if (!ok || version < 0) {
        journal("class-lessons-refused malformed");
        return;
    }
    if (version == kept) return;
    std::string error;
    // One file, replaced whole: the set taken before or this one.
    bool done = files.empty() ? remove_durably(class_lessons_file, &error) : [&] {
        std::string c = class_lessons_container(files, version);
        return replace_file(class_lessons_file, c.data(), c.size(), &error);
    }();
    journal(done ? "class-lessons " + std::to_string(version) + " " + std::to_string(files.size())
                 : "class-lessons-failed " + error);
}

void send_waiting_results()
{
    classroom_settings s = read_classroom_settings(nullptr);
    if (!s.set) return;
    int dropped = 0;
    std::vector<queued_result> waiting = read_results(result_queue_file, &dropped);
    if (dropped) journal("results-dropped " + std::to_string(dropped));
    if (waiting.empty()) {
        if (dropped) remove_results(result_queue_file, {}, nullptr);
        return;
    }
    httplib::Client client(s.server);
    // A pupil never waits long for a server that is away.
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(3, 0);
    client.set_write_timeout(3, 0);
    client.set_keep_alive(true);
    std::set<std::string> done;
    std::map<std::string, long> known;
    std::size_t sent = 0;
    for (const queued_result& r : waiting) {
        bool reached = true;
        long id = pupil_id(client, r.class_code, r.pupil, reached, known);
        if (!reached) break;
        if (id == 0) {
            journal("result-no-pupil " + r.id);
            continue; // kept: the teacher may add the pupil
        }
        auto res = client.Post("/api/v1/results", result_body(r, id), "application/json");
        send_outcome o = outcome_of_status(res ? res->status : 0);
        if (o == send_outcome::retry) break;
        if (o == send_outcome::refused) {
            std::string why = std::to_string(res->status);
            if (!append_result(refused_results_file, r, nullptr)) break; // kept in the queue then
            journal("result-refused " + r.id + " " + why);
        } else {
            journal("result-sent " + r.id);
        }
        done.insert(r.id);
        ++sent;
    }
    if (!done.empty() || dropped) {
        std::string error;
        if (!remove_results(result_queue_file, done, &error)) journal("result-queue-failed " + error);
    }
    if (sent < waiting.size()) journal("results-waiting " + std::to_string(waiting.size() - sent));
}

} // namespace pc
