// The desktop's queue of results that wait for the class's server: a file
// of the data directory, one record a line, each line with its own check so
// that a line cut by a crash is dropped alone.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

inline constexpr const char* result_queue_file = "results.queue";
// Records the server refused for good (a fault of the record, not of the
// network), kept for a person to look at rather than sent again.
inline constexpr const char* refused_results_file = "results.refused";
// The lessons the teacher published to the class.
inline constexpr const char* class_lessons_file = "class.les";

struct queued_result {
    std::string id;
    std::string class_code;
    std::string pupil; // the pupil's id in the class, or their name
    std::string json;  // the record without class code and pupil
};

// The line of a record (without its line feed), and the record of a line;
// false for a line that is cut or altered.
std::string queue_line(const queued_result& r);
bool parse_queue_line(std::string_view line, queued_result& out);

// Appends one record and flushes it to the disk. A last line left cut by a
// crash is ended first, so the new record starts a line of its own.
bool append_result(const std::string& path, const queued_result& r, std::string* error);
// The whole records of the queue, in order; `dropped` counts the lines that
// fail their check.
std::vector<queued_result> read_results(const std::string& path, int* dropped = nullptr);
// Rewrites the queue (in one rename) without the records of these ids and
// without lines that fail their check.
bool remove_results(const std::string& path, const std::set<std::string>& ids, std::string* error);

// The body the classroom's API takes: the record with the class code and
// the pupil's id.
std::string result_body(const queued_result& r, long pupil_id);

// What sending one record came to.
enum class send_outcome { acknowledged, refused, retry };
// The outcome of an HTTP status (0: no answer at all).
send_outcome outcome_of_status(int status);

// The classroom settings, from the environment: TELLORA_CLASSROOM (the
// server, http:// or https://), TELLORA_CLASS_CODE and TELLORA_PUPIL. None
// set: no classroom. Some set, or one that cannot be used: `error` says why.
struct classroom_settings {
    bool set = false;
    std::string server, class_code, pupil;
};
classroom_settings read_classroom_settings(std::string* error);

} // namespace pc
