#include "tools/music/tune_source.h"

#include <sstream>

#include "tools/common/tool_files.h"

namespace tunes {
namespace {

// The value of a header line "# key: value", or false when it is not one.
bool header_value(const std::string& line, const std::string& key, std::string& value)
{
    std::string prefix = "# " + key + ":";
    if (line.compare(0, prefix.size(), prefix) != 0) return false;
    std::size_t start = line.find_first_not_of(' ', prefix.size());
    value = start == std::string::npos ? std::string() : line.substr(start);
    return true;
}

} // namespace

bool read_tune_source(const std::string& path, tune_source& source, std::string& error)
{
    std::string text;
    if (!tool::read_whole(path, text)) {
        error = path + ": cannot open";
        return false;
    }
    if (text.find('\r') != std::string::npos) {
        error = path + ": carriage return in the file (use plain line feeds)";
        return false;
    }
    source = tune_source{};
    source.file = path;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty()) continue;
        if (line[0] == '#') {
            std::string value;
            if (header_value(line, "name", value))
                source.name = value;
            else if (header_value(line, "composer", value))
                source.composer = value;
            else if (header_value(line, "certainty", value))
                source.certainty = value;
            continue;
        }
        source.lines.push_back(line);
    }
    if (source.name.empty() || source.composer.empty() || source.certainty.empty()) {
        error = path + ": the header needs name, composer and certainty";
        return false;
    }
    return true;
}

std::string joined_tune(const tune_source& source)
{
    std::string tune;
    for (const std::string& line : source.lines) {
        if (!tune.empty()) tune += ' ';
        tune += line;
    }
    return tune;
}

} // namespace tunes
