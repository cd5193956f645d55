#include "tools/banks/bank_source.h"

#include <cstring>

#include "tools/layout/layout_text.h"

namespace banks {

namespace {

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// Converts one text into a field of `field` bytes; false with an error when
// it has a character without a key or does not fit.
bool to_field(const std::string& utf8, char* field, int field_size, const char* what, const std::string& at,
              std::vector<std::string>& errors)
{
    std::string text, error;
    if (!layout::to_layout(utf8, text, &error)) {
        errors.push_back(at + what + ": " + error);
        return false;
    }
    if (text.empty()) {
        errors.push_back(at + what + " is empty");
        return false;
    }
    if (static_cast<int>(text.size()) > field_size - 1) {
        errors.push_back(at + what + " has " + std::to_string(text.size()) + " characters; " +
                         std::to_string(field_size - 1) + " fit");
        return false;
    }
    std::memset(field, 0, static_cast<std::size_t>(field_size));
    std::memcpy(field, text.data(), text.size());
    return true;
}

std::string trimmed(std::string_view s)
{
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

struct block {
    int line = 0;
    std::string question;
    std::vector<std::pair<bool, std::string>> options;
    int option_line = 0;
    std::string note;
    bool bad = false;
};

void finish(block& b, const std::string& file, std::vector<source_question>& out, std::vector<std::string>& errors)
{
    if (b.line == 0) return;
    std::string at = where(file, b.line);
    int marked = 0;
    for (const auto& o : b.options) marked += o.first;
    if (b.options.size() != 3) {
        errors.push_back(at + "a question needs 3 options, it has " + std::to_string(b.options.size()));
        b.bad = true;
    } else if (marked != 1) {
        errors.push_back(at + "exactly one option is marked right with *, here " + std::to_string(marked));
        b.bad = true;
    }
    source_question q;
    q.line = b.line;
    q.question = b.question;
    q.note = b.note;
    bool ok = !b.bad && to_field(b.question, q.record.question, quiz::question_field, "the question", at, errors);
    for (std::size_t i = 0; ok && i < 3; ++i) {
        q.options[i] = b.options[i].second;
        if (b.options[i].first) q.answer = static_cast<int>(i);
        std::string o_at = where(file, b.option_line + static_cast<int>(i));
        ok = to_field(q.options[i], q.record.options[i], quiz::option_field, "the option", o_at, errors);
    }
    if (ok) {
        q.record.answer = static_cast<std::int16_t>(q.answer);
        out.push_back(q);
    }
    b = block{};
}

} // namespace

std::vector<source_question> read_source(std::string_view text, const std::string& file,
                                         std::vector<std::string>& errors)
{
    std::vector<source_question> out;
    block b;
    int n = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++n;
        std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') {
            finish(b, file, out, errors);
            continue;
        }
        char mark = line[0];
        std::string rest = trimmed(std::string_view(line).substr(1));
        if (mark == '?') {
            finish(b, file, out, errors);
            b.line = n;
            b.question = rest;
        } else if (b.line == 0) {
            errors.push_back(where(file, n) + "an option or note before its question");
        } else if (mark == '*' || mark == '-') {
            if (b.options.empty()) b.option_line = n;
            b.options.emplace_back(mark == '*', rest);
        } else if (mark == '=') {
            b.note = rest;
        } else {
            errors.push_back(where(file, n) + "a line starts with ?, *, -, = or #");
            b.bad = true;
        }
    }
    finish(b, file, out, errors);
    return out;
}

std::vector<std::uint8_t> bank_image(const std::vector<source_question>& questions)
{
    std::vector<std::uint8_t> image(questions.size() * quiz::record_bytes);
    for (std::size_t i = 0; i < questions.size(); ++i)
        quiz::encode_record(questions[i].record, image.data() + i * quiz::record_bytes);
    return image;
}

std::string decode_bank(const std::vector<std::uint8_t>& image)
{
    std::string out;
    std::size_t count = image.size() / quiz::record_bytes;
    for (std::size_t i = 0; i < count; ++i) {
        quiz::question_record r;
        quiz::record_fault fault = quiz::decode_record(image.data() + i * quiz::record_bytes, r);
        if (i) out += '\n';
        if (fault != quiz::record_fault::record_ok) {
            out += "# record " + std::to_string(i + 1) + " cannot be asked\n";
            continue;
        }
        std::string text;
        layout::from_layout(r.question, text, layout::digit_style::western);
        out += "? " + text + "\n";
        for (int k = 0; k < quiz::option_count; ++k) {
            layout::from_layout(r.options[k], text, layout::digit_style::western);
            out += std::string(k == r.answer ? "* " : "- ") + text + "\n";
        }
    }
    if (image.size() % quiz::record_bytes)
        out += "\n# " + std::to_string(image.size() % quiz::record_bytes) + " trailing bytes\n";
    return out;
}

} // namespace banks
