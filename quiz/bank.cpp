#include "quiz/bank.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "quiz/state.h"
#include "toolkit/fail.h"
#include "toolkit/traits.h"

namespace quiz {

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
        pc::closegraph();
        pc::printf("\nEvery question of \"%s\" is damaged: none can be asked.", name);
        pc::printf("%s", toolkit::traits().fail_second_line);
        pc::exit(2);
    }
    if (!skipped.empty()) {
        // One line on the stripes between the title and the question band.
        pc::gotoxy(3, 4);
        pc::printf("%d damaged question(s) of \"%s\" left out, the first is number %d.\n",
                   static_cast<int>(skipped.size()), name, skipped.front());
    }
    if (record_count == 0) toolkit::fail_open(name);
    return record_count;
}

void seed_questions() { pc::srand(static_cast<unsigned>(pc::time(nullptr))); }

int pick_question(int count) { return pc::rand() % count; }

} // namespace quiz
