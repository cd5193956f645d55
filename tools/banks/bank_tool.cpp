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
#include <iostream>
#include <string>
#include <vector>

#include "tools/banks/bank_source.h"
#include "tools/common/tool_files.h"

namespace {

constexpr const char* name = "bank-tool";

int compile(const char* source, const char* bank)
{
    std::string text;
    if (!tool::read_whole(source, text)) return tool::cannot_read(name, source);
    std::vector<std::string> errors;
    std::vector<banks::source_question> questions = banks::read_source(text, source, errors);
    if (questions.empty() && errors.empty()) errors.push_back(std::string(source) + ": no questions");
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::vector<std::uint8_t> image = banks::bank_image(questions);
    if (!tool::write_whole(bank, image)) return tool::cannot_write(name, bank);
    return 0;
}

int decode(const char* bank)
{
    std::string bytes;
    if (!tool::read_whole(bank, bytes)) return tool::cannot_read(name, bank);
    std::cout << banks::decode_bank(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "compile") == 0) return compile(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "decode") == 0) return decode(argv[2]);
    return tool::usage("usage: bank-tool compile SOURCE BANK\n       bank-tool decode BANK\n");
}
