// The reader of the tools' text files (figures.txt, horse.txt, pictures.txt):
// one row a line, words apart by blanks, "#" to the end of the line a
// comment. Faults are thrown as std::runtime_error "NAME:LINE: what".
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace tool {

class text_rows {
public:
    text_rows(const std::string& text, std::string name);

    // Moves to the next line that holds words; false at the end. Fails when
    // the row before it has words left over.
    bool next();
    // The row's words.
    bool more() const { return at_ < words_.size(); }
    const std::string& peek() const;
    const std::string& word();
    double number();
    float single();
    int whole();
    std::size_t left() const { return words_.size() - at_; }
    int line() const { return line_; }

    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void fail_at(int line, const std::string& what) const;

private:
    template <typename T> T next_number();

    std::istringstream lines_;
    std::string name_;
    std::vector<std::string> words_;
    std::size_t at_ = 0;
    int line_ = 0;
};

} // namespace tool
