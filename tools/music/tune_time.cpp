#include "tools/music/tune_time.h"

#include "toolkit/tune_timing.h"
#include "tools/music/tune_grammar.h"

#include <charconv>

namespace tunes {
namespace {

int count_of(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

long note_ms(int length, bool staccato)
{
    if (!staccato) return tune_timing::legato_ms(length);
    return tune_timing::staccato_sounding_ms(length) + tune_timing::staccato_silent_ms(length);
}

long pause_ms(int n) { return tune_timing::pause_ms(n); }

void advance_clock(play_clock& clock, std::string_view token)
{
    switch (token[0]) {
    case 'm':
        if (token == "ml")
            clock.staccato = false;
        else if (token == "ms")
            clock.staccato = true;
        break;
    case 'o': break;
    case 'l': clock.length = count_of(token.substr(1)); break;
    case 'p': clock.elapsed_ms += pause_ms(count_of(token.substr(1))); break;
    default:
        if (clock.length > 0) clock.elapsed_ms += note_ms(clock.length, clock.staccato);
        break;
    }
}

long tune_duration_ms(std::string_view tune)
{
    play_clock clock;
    for (std::string_view token : split_tokens(tune))
        if (!token.empty()) advance_clock(clock, token);
    return clock.elapsed_ms;
}

} // namespace tunes
