#include "quiz/bank.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "quiz/state.h"
#include "toolkit/fail.h"
#include "toolkit/text.h"
#include "toolkit/traits.h"

namespace quiz {

namespace {

constexpr const char* all_damaged_lines[2] = {
    ";g Hszgm hglgt lu',fm :", // كل أسئلة الملف معطوبة :
    "b schg dl;k 'vpi lki>",   // لا سؤال يمكن طرحه منه.
};
constexpr const char* left_out_count = "jv;j Hszgm lu',fm u]]ih "; // تركت أسئلة معطوبة عددها
constexpr const char* left_out_first = " ,H,gih vrl ";             // وأولها رقم
// Where the line ends on the right, and the space between its last letter
// and the bank's name.
constexpr int left_out_right = 620;
constexpr int name_gap = 8;
constexpr int latin_cell = 8;

// A number in layout text, in drawing order.
std::string drawn_number(int n)
{
    std::string s = std::to_string(n);
    return {s.rbegin(), s.rend()};
}

} // namespace

int load_bank(const char* name)
{
    std::FILE* f = pc::fopen(name, "rb");
    if (!f) toolkit::fail_open(name);
    // Only the whole records that can be asked are read; the rest of a long
    // bank stays on disk.
    long length = pc::filelength(f);
    long wanted = length > 0 ? length / record_bytes : 0;
    if (wanted > max_records) wanted = max_records;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(wanted * record_bytes));
    std::size_t got = image.empty() ? 0 : std::fread(image.data(), 1, image.size(), f);
    std::fclose(f);
    std::vector<int> skipped;
    record_count = parse_bank(image.data(), got, quiz_records, &skipped);
    // The records kept are the whole ones not skipped, in file order.
    for (int number = 1, kept = 0; kept < record_count; ++number)
        if (std::find(skipped.begin(), skipped.end(), number) == skipped.end()) record_numbers[kept++] = number;
    if (record_count == 0 && !skipped.empty()) {
        // The bank was read: it is its questions that cannot be asked.
        char latin[160];
        std::snprintf(latin, sizeof latin, "Every question of \"%s\" is damaged.", name);
        toolkit::show_file_error(name, all_damaged_lines[0], all_damaged_lines[1], latin);
        pc::closegraph();
        pc::printf("\nEvery question of \"%s\" is damaged: none can be asked.", name);
        pc::printf("%s", toolkit::traits().fail_second_line);
        pc::exit(2);
    }
    if (!skipped.empty()) {
        // One line on the stripes between the title and the question band,
        // the bank's name in Latin letters left of where the line ends (it
        // grows with the digits of the count and of the number). A bank's
        // name has at most twelve letters, and the longest line leaves room
        // for them.
        std::string line = left_out_count + drawn_number(static_cast<int>(skipped.size())) + left_out_first +
                           drawn_number(skipped.front());
        toolkit::draw_text(line.c_str(), left_out_right, 36, toolkit::big_font, pc::XOR_PUT);
        int line_left = left_out_right - 13 * (static_cast<int>(line.size()) - 1);
        int name_x = line_left - name_gap - latin_cell * static_cast<int>(std::strlen(name));
        pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
        pc::outtextxy(name_x, 43, name);
        std::fprintf(stderr, "examrun: %d damaged question(s) of \"%s\" left out, the first is number %d\n",
                     static_cast<int>(skipped.size()), name, skipped.front());
    }
    if (record_count == 0) toolkit::fail_open(name);
    return record_count;
}

void seed_questions() { pc::srand(static_cast<unsigned>(pc::time(nullptr))); }

int pick_question(int count) { return pc::rand() % count; }

} // namespace quiz
