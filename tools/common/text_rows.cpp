#include "tools/common/text_rows.h"

#include <stdexcept>
#include <utility>

#include "tools/common/tool_files.h"

namespace tool {

text_rows::text_rows(const std::string& text, std::string name) : lines_(text), name_(std::move(name)) {}

bool text_rows::next()
{
    if (more()) fail("more values than \"" + words_[0] + "\" takes");
    std::string line;
    while (std::getline(lines_, line)) {
        ++line_;
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        words_.clear();
        at_ = 0;
        for (std::string w; words >> w;) words_.push_back(w);
        if (!words_.empty()) return true;
    }
    words_.clear();
    at_ = 0;
    return false;
}

const std::string& text_rows::peek() const
{
    if (!more()) fail("a value is missing");
    return words_[at_];
}

const std::string& text_rows::word()
{
    const std::string& w = peek();
    ++at_;
    return w;
}

template <typename T> T text_rows::next_number()
{
    const std::string& w = word();
    T v{};
    if (!parse_number(w, v)) fail("\"" + w + "\" is not a number");
    return v;
}

double text_rows::number() { return next_number<double>(); }

float text_rows::single() { return next_number<float>(); }

int text_rows::whole()
{
    double v = number();
    if (v != static_cast<int>(v)) fail("a whole number was expected");
    return static_cast<int>(v);
}

void text_rows::fail(const std::string& what) const { fail_at(line_, what); }

void text_rows::fail_at(int line, const std::string& what) const
{
    throw std::runtime_error(name_ + ":" + std::to_string(line) + ": " + what);
}

} // namespace tool
