#include "tests/quiz/quiz_run.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "quiz/records.h"
#include "toolkit/text.h"

namespace quiztest {

const std::vector<std::string> test_args = {"test.qes", "landex.ovl"};
const std::vector<std::string> start_quiz = {"key Enter", "wait 1100"};

std::string bank_of(const std::vector<record>& records)
{
    std::string out;
    for (const record& r : records) {
        quiz::question_record q{};
        std::strncpy(q.question, r.question.c_str(), sizeof q.question - 1);
        for (int i = 0; i < 3; ++i) std::strncpy(q.options[i], r.options[i].c_str(), sizeof q.options[i] - 1);
        q.answer = static_cast<std::int16_t>(r.answer);
        std::uint8_t bytes[quiz::record_bytes];
        quiz::encode_record(q, bytes);
        out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    return out;
}

record simple(int n, int answer)
{
    // "sc,hg" is a question, "hgH,g" ... the first, second, third.
    std::string digits = std::to_string(n);
    return {"sc,hg " + std::string(digits.rbegin(), digits.rend()), {"hgH,g", "hgehkd", "hgehge"}, answer};
}

harness::options with_bank(const std::string& bytes)
{
    harness::options o;
    o.files["test.qes"] = bytes;
    return o;
}

bool menu_shown(const harness::run& r)
{
    return r.pixel(0, 30, 40) == 12 && r.pixel(0, 0, 0) == 15 && r.pixel(0, 300, 60) == 0;
}
bool question_shown(const harness::run& r) { return r.pixel(0, 35, 75) == 14 && r.pixel(0, 5, 5) == 6; }
bool score_shown(const harness::run& r)
{
    return r.pixel(0, 35, 85) == 0 && r.pixel(0, 5, 5) == 6 && r.pixel(0, 600, 85) == 0;
}
bool menu_row_inverted(const harness::run& r, int row) { return r.pixel(0, 222, 142 + 20 * row) == 15; }
bool option_inverted(const harness::run& r, int option) { return r.pixel(0, 177, 95 + 23 * option) == 15; }

std::vector<std::uint8_t> pixels(const harness::run& r, int x0, int y0, int x1, int y1)
{
    std::vector<std::uint8_t> out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.push_back(r.pixel(0, x, y));
    return out;
}

std::vector<std::uint8_t> drawn(const std::string& text, int x, int y, int x0, int y0, int x1, int y1, bool number)
{
    harness::local_machine();
    pc::setactivepage(0);
    pc::cleardevice();
    toolkit::big_font_loaded = 0;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    if (number)
        toolkit::draw_number(buffer.data(), x, y, pc::XOR_PUT);
    else
        toolkit::draw_text(buffer.data(), x, y, 0, pc::XOR_PUT);
    std::vector<std::uint8_t> out;
    for (int yy = y0; yy <= y1; ++yy)
        for (int xx = x0; xx <= x1; ++xx) out.push_back(static_cast<std::uint8_t>(pc::getpixel(xx, yy)));
    return out;
}

int score_on_screen(const harness::run& r)
{
    // The digits stand left of x 413, the percent sign next to the first:
    // the longer numbers are tried first, so that 70 is not read as its 0.
    for (int p = 100; p >= 0; --p) {
        int x0 = 413 - 13 * static_cast<int>(std::to_string(p).size());
        if (drawn(std::to_string(p), 400, 80, x0, 80, 412, 101, true) == pixels(r, x0, 80, 412, 101)) return p;
    }
    return -1;
}

int wrong_tunes(const harness::run& r) { return count(r.events(), "sound 130"); }

int right_tunes(const harness::run& r)
{
    // a b d c: tune_ok goes a b c, the help tune a b d a.
    const std::vector<std::string> start = {"sound 3520", "sound 3951", "sound 2348", "sound 2092"};
    std::vector<std::string> e = r.events();
    int n = 0;
    for (std::size_t i = 0; i + start.size() <= e.size(); ++i)
        n += std::equal(start.begin(), start.end(), e.begin() + static_cast<long>(i));
    return n;
}

bool steps(harness::run& r, const std::vector<std::string>& commands)
{
    constexpr std::size_t part = 48;
    for (std::size_t i = 0; i < commands.size(); i += part) {
        std::size_t end = std::min(commands.size(), i + part);
        if (!r.step({commands.begin() + static_cast<long>(i), commands.begin() + static_cast<long>(end)})) return false;
    }
    return true;
}

std::vector<std::string> answer(int option)
{
    std::vector<std::string> keys(static_cast<std::size_t>(option), "key Down");
    keys.push_back("key Enter");
    // The right and the wrong tune drop keys that come while they play.
    keys.push_back("wait " + std::to_string(tune_wait_ms));
    keys.push_back("key Space");
    // Taken where the program polls next: on the next question, or by the
    // score screen's flush of the keyboard, which would drop a key.
    keys.push_back("wait 10");
    return keys;
}

} // namespace quiztest
