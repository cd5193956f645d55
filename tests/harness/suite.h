// What the end-to-end tests of the programs share: reading the journal's
// events, the cue tunes' lines, a scratch directory of programs, and a
// screen of the test's own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/harness/harness.h"

namespace harness {

bool has(const std::vector<std::string>& events, const std::string& e);
int count(const std::vector<std::string>& events, const std::string& e);
// The bells the run rang.
int bells(const run& r);
// The events journalled from index `from` on.
std::vector<std::string> events_from(const run& r, std::size_t from);
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts);

// The visible page saved as NAME in the directory TELLORA_TEST_SHOTS names,
// when it is set: pictures for a person to look at, never compared.
void test_shot(const run& r, const std::string& name);

// The test's own machine (local_machine) with graphics started in the EGA
// high mode, for tests that draw in this process.
pc::machine& local_screen(const options& o = {});

// Journal lines of the cue tunes.
extern const std::vector<std::string> tune_ok_events;
extern const std::vector<std::string> tune_back_events;

// A scratch directory of programs, removed with the object: each link names
// a built program (e.g. {"history", "suite-stub"}), each stand-in is a
// program of that name that only exits with 0.
struct program_dir {
    using links = std::vector<std::pair<std::string, std::string>>;
    explicit program_dir(const links& programs, const std::vector<std::string>& stand_ins = {});
    ~program_dir();
    program_dir(const program_dir&) = delete;
    program_dir& operator=(const program_dir&) = delete;
    void remove(const std::string& name) const;
    // Options whose programs are looked up here.
    options with_programs(options o = {}) const;
    std::string dir;
};

} // namespace harness
