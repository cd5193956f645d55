// The result of a quiz answered to its end, handed to the classroom: the
// desktop keeps it in a queue file of the data directory until the class's
// server has it, the web page in a queue of the browser's.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pc {

// One question as the pupil saw it, its texts in UTF-8 Arabic.
struct quiz_answer {
    int number = 0; // the question's record in its bank, from 1
    std::string question;
    std::vector<std::string> choices;
    int chosen = 0; // index of the choice taken
    int right = 0;  // index of the right choice
};

struct quiz_result {
    std::string bank;
    int question_count = 0;
    int score = 0;
    std::string grade;        // UTF-8, as the score screen showed it
    std::int64_t started = 0; // the machine's calendar time, seconds
    std::int64_t ended = 0;
    std::vector<quiz_answer> questions;
};

// Records a completed quiz for the classroom the run is signed in to; with
// none, records nothing.
void record_quiz_result(const quiz_result& r);

// Sends the results that wait for the classroom (desktop: the queue file);
// quick to return when the server cannot be reached.
void send_waiting_results();

// Takes the lessons the teacher published to the class (desktop: from the
// class's server into "class.les" of the data directory, replaced whole;
// the web page takes them itself). Quick to return when the server cannot
// be reached; the set taken before stays.
void take_class_lessons();

// --- shared by the two backends ---------------------------------------------

// A new id for a record: 32 random hex digits in the form of a UUID.
std::string new_result_id();
// Seconds of calendar time as RFC 3339 in UTC: 2027-01-04T08:10:00Z.
std::string rfc3339_utc(std::int64_t seconds);
// The file of the class's lessons: "TELLORA-CLASS-LESSONS 1 VERSION COUNT",
// then for each file a line "NAME SIZE", its bytes and a line feed.
std::string class_lessons_container(const std::vector<std::pair<std::string, std::string>>& files, long version);
// A JSON string literal of UTF-8 text.
std::string json_string(const std::string& s);
// The record as the classroom's API takes it, without the device's fields
// (class code and pupil), which the queue adds when it sends.
std::string result_json(const quiz_result& r, const std::string& id);

} // namespace pc
