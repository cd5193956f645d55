#include "tools/music/tune_grammar.h"

namespace tunes {
namespace {

bool is_note(char c) { return c >= 'a' && c <= 'g'; }

bool has_sharp(char note) { return note == 'a' || note == 'c' || note == 'd' || note == 'f' || note == 'g'; }

// A number 1..99 written without a leading zero.
bool is_count(std::string_view digits)
{
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

// Empty when the token is one of the language, else what is wrong with it.
std::string check_token(std::string_view token)
{
    char head = token[0];
    std::string_view rest = token.substr(1);
    if (head == 'm') {
        if (rest == "l" || rest == "s") return {};
        return "unknown articulation (only ml and ms)";
    }
    if (head == 'o') {
        if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') return {};
        return "octave must be one digit";
    }
    if (head == 'l' || head == 'p') {
        if (is_count(rest)) return {};
        return "length must be 1 to 99 without a leading zero";
    }
    if (is_note(head)) {
        if (rest.empty()) return {};
        if (rest == "#" && has_sharp(head)) return {};
        if (rest == "#") return "this note has no sharp";
        return "unknown note";
    }
    return "unknown token";
}

} // namespace

std::vector<std::string_view> split_tokens(std::string_view tune)
{
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (start <= tune.size()) {
        std::size_t end = tune.find(' ', start);
        if (end == std::string_view::npos) end = tune.size();
        tokens.push_back(tune.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

tune_error check_tune(std::string_view tune)
{
    if (tune.empty()) return {0, "empty tune"};
    for (std::size_t i = 0; i < tune.size(); ++i) {
        char c = tune[i];
        bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '#' || c == ' ';
        if (!allowed) return {i, "character outside the tune language"};
    }
    std::size_t position = 0;
    bool seen_m = false, seen_o = false, seen_l = false;
    int index = 0;
    for (std::string_view token : split_tokens(tune)) {
        if (token.empty())
            return {position, position == 0             ? "space at the start"
                              : position == tune.size() ? "space at the end"
                                                        : "two spaces in a row"};
        if (std::string wrong = check_token(token); !wrong.empty()) return {position, wrong};
        if (index < 3) {
            bool& seen = token[0] == 'm' ? seen_m : token[0] == 'o' ? seen_o : seen_l;
            if ((token[0] != 'm' && token[0] != 'o' && token[0] != 'l') || seen)
                return {position, "a tune opens with one m, one o and one l command"};
            seen = true;
        }
        position += token.size() + 1;
        ++index;
    }
    if (index < 3) return {tune.size(), "a tune opens with one m, one o and one l command"};
    return {};
}

} // namespace tunes
