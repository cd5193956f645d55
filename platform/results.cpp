// The parts of a quiz result that both editions write alike: its id, its
// times and its JSON.
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <random>
#include <string_view>

#include "platform/results.h"

namespace pc {

std::string new_result_id()
{
    // The host's entropy (the kernel's, or the browser's crypto), never the
    // machine's rand(), whose seed a virtual clock repeats.
    std::random_device rd;
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        unsigned v = rd();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // variant 1
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

std::string rfc3339_utc(std::int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return out;
}

std::string class_lessons_container(const std::vector<std::pair<std::string, std::string>>& files, long version)
{
    std::string out = "TELLORA-CLASS-LESSONS 1 " + std::to_string(version) + " " + std::to_string(files.size()) + "\n";
    for (const auto& [name, bytes] : files) out += name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
    return out;
}

std::string json_string(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string result_json(const quiz_result& r, const std::string& id)
{
    // Built by appending only: GCC 12 warns falsely (-Wrestrict) about
    // a literal added to a temporary string.
    std::string j = "{\"id\":";
    auto put = [&j](std::initializer_list<std::string_view> parts) {
        for (std::string_view p : parts) j += p;
    };
    put({json_string(id), ",\"bank\":", json_string(r.bank), ",\"question_count\":", std::to_string(r.question_count),
         ",\"score\":", std::to_string(r.score), ",\"grade\":", json_string(r.grade), ",\"started\":",
         json_string(rfc3339_utc(r.started)), ",\"ended\":", json_string(rfc3339_utc(r.ended)), ",\"questions\":["});
    for (std::size_t i = 0; i < r.questions.size(); ++i) {
        const quiz_answer& q = r.questions[i];
        if (i) j += ',';
        put({"{\"number\":", std::to_string(q.number), ",\"question\":", json_string(q.question), ",\"choices\":["});
        for (std::size_t c = 0; c < q.choices.size(); ++c) {
            if (c) j += ',';
            j += json_string(q.choices[c]);
        }
        put({"],\"chosen\":", std::to_string(q.chosen), ",\"right\":", std::to_string(q.right),
             ",\"correct\":", q.chosen == q.right ? "true" : "false", "}"});
    }
    j += "]}";
    return j;
}

} // namespace pc
