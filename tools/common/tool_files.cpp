#include "tools/common/tool_files.h"

#include <cstdio>
#include <cstdlib>

namespace tool {

namespace {

template <typename Bytes> bool read_into(const std::string& path, Bytes& out)
{
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

template <typename T> bool parse_into(const std::string& word, T& value, T (*convert)(const char*, char**))
{
    char* end = nullptr;
    T v = convert(word.c_str(), &end);
    if (word.empty() || end == word.c_str() || *end) return false;
    value = v;
    return true;
}

} // namespace

bool parse_number(const std::string& word, double& value) { return parse_into(word, value, std::strtod); }

bool parse_number(const std::string& word, float& value) { return parse_into(word, value, std::strtof); }

bool read_whole(const std::string& path, std::string& out) { return read_into(path, out); }

bool read_whole(const std::string& path, std::vector<std::uint8_t>& out) { return read_into(path, out); }

bool write_whole(const std::string& path, const void* data, std::size_t size)
{
    std::string scratch = path + ".new";
    std::FILE* f = std::fopen(scratch.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(scratch.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(scratch.c_str());
    return ok;
}

bool write_whole(const std::string& path, const std::string& bytes)
{
    return write_whole(path, bytes.data(), bytes.size());
}

bool write_whole(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return write_whole(path, bytes.data(), bytes.size());
}

int usage(const char* lines)
{
    std::fputs(lines, stderr);
    return 2;
}

int fail(const char* tool, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", tool, message.c_str());
    return 1;
}

int cannot_read(const char* tool, const std::string& path) { return fail(tool, "cannot read " + path); }

int cannot_write(const char* tool, const std::string& path) { return fail(tool, "cannot write " + path); }

} // namespace tool
