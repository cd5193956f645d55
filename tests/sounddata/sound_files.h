// File helpers shared by the sound data tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace sound_test {

inline std::string read_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

// A fresh empty directory for one test's output.
inline std::filesystem::path scratch_dir(const std::string& name)
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tellora-sound-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline bool command_exists(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Splits an anthem file into its records (16-bit little-endian length, then
// that many bytes); false when the file ends inside a record.
inline bool records_of(const std::string& bytes, std::vector<std::string>& records)
{
    records.clear();
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (at + 2 > bytes.size()) return false;
        std::size_t length = static_cast<unsigned char>(bytes[at]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        at += 2;
        if (at + length > bytes.size()) return false;
        records.push_back(bytes.substr(at, length));
        at += length;
    }
    return true;
}

} // namespace sound_test
