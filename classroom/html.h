// Writing the teacher's pages. Every value that came from a user (a name, a
// question's text, a grade) reaches the page through escape(), by the
// builder's text() and attr(); markup of our own goes in with raw().
#pragma once

#include <string>
#include <string_view>

namespace classroom {

// The text with & < > " ' written as character references: safe between
// tags and inside a quoted attribute value.
std::string escape(std::string_view text);

class Html {
public:
    Html& raw(std::string_view markup)
    {
        out_ += markup;
        return *this;
    }
    Html& text(std::string_view value)
    {
        out_ += escape(value);
        return *this;
    }
    // A name someone typed: escaped, and isolated from the page's direction,
    // so that a Latin name keeps its own order inside an Arabic line.
    Html& name(std::string_view value)
    {
        out_ += "<bdi>";
        out_ += escape(value);
        out_ += "</bdi>";
        return *this;
    }
    Html& num(long long n)
    {
        out_ += std::to_string(n);
        return *this;
    }
    // A hidden form field, a link and the like take their values through here.
    Html& attr(std::string_view name, std::string_view value)
    {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        out_ += escape(value);
        out_ += '"';
        return *this;
    }
    const std::string& str() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

} // namespace classroom
