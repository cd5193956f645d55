// bank-tool: question banks from their UTF-8 sources and back.
//
//   bank-tool compile SOURCE BANK   writes the 106-byte records of SOURCE
//   bank-tool decode BANK           prints the source of a bank
//
// compile refuses a source with any fault (a text that does not fit its
// field, a character without a key, a question without three options or
// without exactly one right option), naming file and line, and writes
// nothing then.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/banks/bank_source.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: bank-tool compile SOURCE BANK\n       bank-tool decode BANK\n");
    return 2;
}

bool read_all(const char* path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int compile(const char* source, const char* bank)
{
    std::string text;
    if (!read_all(source, text)) {
        std::fprintf(stderr, "bank-tool: cannot read %s\n", source);
        return 1;
    }
    std::vector<std::string> errors;
    std::vector<banks::source_question> questions = banks::read_source(text, source, errors);
    if (questions.empty() && errors.empty()) errors.push_back(std::string(source) + ": no questions");
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::vector<std::uint8_t> image = banks::bank_image(questions);
    std::string scratch = std::string(bank) + ".new";
    std::ofstream out(scratch, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out || std::rename(scratch.c_str(), bank) != 0) {
        std::fprintf(stderr, "bank-tool: cannot write %s\n", bank);
        std::remove(scratch.c_str());
        return 1;
    }
    return 0;
}

int decode(const char* bank)
{
    std::string bytes;
    if (!read_all(bank, bytes)) {
        std::fprintf(stderr, "bank-tool: cannot read %s\n", bank);
        return 1;
    }
    std::cout << banks::decode_bank(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "compile") == 0) return compile(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "decode") == 0) return decode(argv[2]);
    return usage();
}
