// Tune source files: a comment header, then the tune written over several lines.
#pragma once

#include <string>
#include <vector>

namespace tunes {

// One tune as written in its source file. Header lines read
// "# name: ...", "# composer: ...", "# certainty: ..."; other lines starting
// with '#' are comments, empty lines are skipped, and every remaining line
// is a piece of the tune. The pieces join with one space each.
struct tune_source {
    std::string file;
    std::string name;
    std::string composer;
    std::string certainty;
    std::vector<std::string> lines;
};

// Reads a source file; on failure returns false with the reason in error.
bool read_tune_source(const std::string& path, tune_source& source, std::string& error);

// The tune string of a source: its lines joined with single spaces.
std::string joined_tune(const tune_source& source);

} // namespace tunes
