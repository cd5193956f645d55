#include "tools/lessons/lesson_source.h"

#include "tools/layout/layout_text.h"

#include <cstring>

namespace lessons {

namespace {

// Characters that the letter table lacks, with the nearest letter written
// in their place ("" drops a mark that only decorates the letter before it).
struct substitution {
    const char* from;
    const char* to;
    const char* what;
};
constexpr substitution substitutions[] = {
    {"\u0649", "\u064A", "alef maksura written as yeh"},
    {"\u06CC", "\u064A", "Farsi yeh written as yeh"},
    {"\u06A9", "\u0643", "keheh written as kaf"},
    {"\u0671", "\u0627", "alef wasla written as alef"},
    {"\u06BE", "\u0647", "heh doachashmee written as heh"},
    {"\u06C1", "\u0647", "heh goal written as heh"},
    {"\u06D5", "\u0647", "ae written as heh"},
    {"\u064B", "", "tanween left out"},
    {"\u064C", "", "tanween left out"},
    {"\u064D", "", "tanween left out"},
    {"\u064E", "", "short vowel left out"},
    {"\u064F", "", "short vowel left out"},
    {"\u0650", "", "short vowel left out"},
    {"\u0651", "", "shadda left out"},
    {"\u0652", "", "sukun left out"},
    {"\u0670", "", "dagger alef left out"},
    {"\u200C", "", "zero-width non-joiner left out"},
    {"\u200D", "", "zero-width joiner left out"},
    {"\u200E", "", "direction mark left out"},
    {"\u200F", "", "direction mark left out"},
};

constexpr const char* byte_order_mark = "\xEF\xBB\xBF";
constexpr const char* replacement = "\uFFFD";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_mark(char c) { return c == '>' || c == ':'; }

// A no-break space of the source joins the words beside it into one run that
// a line break never splits; inside the compiler it is this byte, which the
// letter table lacks, and it is written to the body file as a space.
constexpr const char* no_break_space = "\u00A0";
constexpr char joiner = '\x1F';

std::string spaced(std::string text)
{
    for (char& c : text)
        if (c == joiner) c = ' ';
    return text;
}

// Sets each colon off from the character before it; a full stop stands next
// to the word it ends (the letter before it does not join it), so a space
// before it goes.
std::string space_marks(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':' && !out.empty() && out.back() != ' ' && out.back() != joiner && !is_mark(out.back())) out += ' ';
        out += c;
    }
    return out;
}

// The abbreviations of the two calendars, "هـ" and "م", which stay with the
// number before them.
bool is_era(const std::string& w) { return w == "iJ" || w == "l"; }

// The words of a layout text; a word of marks only stays with the word
// before it, so that no line starts with a full stop, and so does an era
// after a year.
std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        std::string w = text.substr(i, j - i);
        bool marks_only = w.find_first_not_of(">:") == std::string::npos;
        bool era = is_era(w) && !words.empty() && is_digit(words.back().back());
        // A full stop goes right after its word, a colon a space after it.
        bool stop_after_word = marks_only && w[0] == '>' && !words.empty() && !is_digit(words.back().back());
        if ((marks_only || era) && !words.empty())
            words.back() += (stop_after_word ? "" : " ") + w;
        else
            words.push_back(w);
        i = j;
    }
    return words;
}

// Breaks words into lines of at most max_text characters. A last line of one
// character would read as an end record, so it takes the word before it.
bool fill_lines(const std::vector<std::string>& words, std::vector<std::string>& lines, std::string& error)
{
    std::vector<std::string> out;
    for (const std::string& w : words) {
        if (static_cast<int>(w.size()) > max_text) {
            std::string shown;
            layout::from_layout(spaced(w), shown);
            bool joined = w.find(joiner) != std::string::npos;
            error = (joined ? "the joined words \"" + shown + "\" are " : "\"" + shown + "\" is ") +
                    std::to_string(w.size()) + " characters long and cannot fit a line of " + std::to_string(max_text);
            return false;
        }
        if (!out.empty() && out.back().size() + 1 + w.size() <= static_cast<std::size_t>(max_text))
            out.back() += " " + w;
        else
            out.push_back(w);
    }
    if (out.size() >= 2 && out.back().size() == 1) {
        std::string& before = out[out.size() - 2];
        std::size_t cut = before.rfind(' ');
        if (cut != std::string::npos) {
            out.back() = before.substr(cut + 1) + " " + out.back();
            before.resize(cut);
        }
    }
    for (const std::string& line : out)
        if (line.size() == 1) {
            error = "a line of one character cannot be shown: its record would end the page";
            return false;
        }
    for (const std::string& line : out) lines.push_back(spaced(line));
    return true;
}

void add_page(compiled& result, int n, std::string_view title_text)
{
    std::string title, error;
    std::vector<std::string> warned;
    if (title_text.empty()) {
        result.errors.push_back({n, "a page without a title"});
    } else if (!paragraph_layout(title_text, title, warned, error)) {
        result.errors.push_back({n, error});
    } else if (static_cast<int>(title.size()) > max_text) {
        result.errors.push_back({n, "the title is " + std::to_string(title.size()) + " characters long; at most " +
                                        std::to_string(max_text) + " fit"});
    } else if (title.size() == 1) {
        result.errors.push_back({n, "a title of one character would read as an end record"});
    }
    for (const std::string& w : warned) result.warnings.push_back({n, w});
    result.pages.push_back({title, {}});
}

// paragraph_layout, with the words that no-break spaces join still joined.
bool joined_layout(std::string_view utf8, std::string& out, std::vector<std::string>& warnings, std::string& error)
{
    std::string text(utf8);
    if (text.compare(0, 3, byte_order_mark) == 0) text.erase(0, 3);
    for (const substitution& s : substitutions) {
        std::size_t from_len = std::strlen(s.from), count = 0;
        for (std::size_t at = text.find(s.from); at != std::string::npos; at = text.find(s.from, at)) {
            text.replace(at, from_len, s.to);
            at += std::strlen(s.to);
            ++count;
        }
        if (count > 0) warnings.push_back(std::string(s.what) + " (" + std::to_string(count) + "x)");
    }
    for (char& c : text)
        if (c == '\t') c = ' ';
    // Each run between no-break spaces is converted on its own (a number
    // never spans one), and the runs are joined again with the joiner; a
    // no-break space beside a space or at either end joins nothing.
    std::string laid;
    for (std::size_t at = 0;;) {
        std::size_t nb = text.find(no_break_space, at);
        std::string part;
        if (!layout::to_layout(std::string_view(text).substr(at, nb == std::string::npos ? nb : nb - at), part, &error))
            return false;
        laid += part;
        if (nb == std::string::npos) break;
        bool joins = !laid.empty() && laid.back() != ' ' && nb + 2 < text.size() && text[nb + 2] != ' ';
        laid += joins ? joiner : ' ';
        at = nb + 2;
    }
    out = space_marks(laid);
    return true;
}

} // namespace

bool paragraph_layout(std::string_view utf8, std::string& out, std::vector<std::string>& warnings, std::string& error)
{
    if (!joined_layout(utf8, out, warnings, error)) return false;
    out = spaced(out);
    return true;
}

compiled compile_source(std::string_view source)
{
    compiled result;
    bool text_before_title = false;
    int too_long_at = 0; // the source line where the current page passed the limit
    auto check_length = [&] {
        if (too_long_at > 0)
            result.errors.push_back({too_long_at, "the page has " + std::to_string(result.pages.back().lines.size()) +
                                                      " lines; the hidden page holds " + std::to_string(max_lines)});
        too_long_at = 0;
    };
    int n = 0;
    while (!source.empty()) {
        ++n;
        std::size_t eol = source.find('\n');
        std::string_view raw = source.substr(0, eol);
        source = eol == std::string_view::npos ? std::string_view() : source.substr(eol + 1);
        if (n == 1 && raw.substr(0, 3) == byte_order_mark) raw.remove_prefix(3);
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '=') {
            check_length();
            add_page(result, n, trim(line.substr(1)));
            continue;
        }
        if (result.pages.empty()) {
            if (!text_before_title) result.errors.push_back({n, "text before the first title: a page without a title"});
            text_before_title = true;
            continue;
        }
        page& p = result.pages.back();
        if (line == "~") {
            p.lines.emplace_back();
        } else {
            std::string laid, error;
            std::vector<std::string> warned;
            bool ok = joined_layout(line, laid, warned, error) && fill_lines(words_of(laid), p.lines, error);
            for (const std::string& w : warned) result.warnings.push_back({n, w});
            if (!ok) result.errors.push_back({n, error});
        }
        if (static_cast<int>(p.lines.size()) > max_lines && too_long_at == 0) too_long_at = n;
    }
    check_length();
    return result;
}

namespace {

bool in_letter_table(char c) { return layout::key_text_of(c) != nullptr; }

// Layout text to UTF-8, with U+FFFD for each byte that is not in the table.
std::string readable(const std::string& text, int& unreadable)
{
    std::string out, part;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && in_letter_table(text[j])) ++j;
        layout::from_layout(std::string_view(text).substr(i, j - i), part);
        out += part;
        for (i = j; i < text.size() && !in_letter_table(text[i]); ++i) {
            out += replacement;
            ++unreadable;
        }
    }
    return out;
}

} // namespace

std::string page_source(const std::vector<page>& pages, int* unreadable)
{
    int bad = 0;
    std::string out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) out += '\n';
        out += "= " + readable(pages[i].title, bad) + "\n";
        for (const std::string& line : pages[i].lines) {
            bool blank = line.find_first_not_of(' ') == std::string::npos;
            out += blank ? std::string("~") : readable(line, bad);
            out += '\n';
        }
    }
    if (unreadable) *unreadable = bad;
    return out;
}

} // namespace lessons
