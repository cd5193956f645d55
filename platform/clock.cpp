#include "platform/clock.h"

#include <time.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/internal.h"

namespace pc {

namespace {

// Where the last delay of this program should have ended; back-to-back
// delays are measured from it, so that their sum stays exact.
std::int64_t last_delay_end_us = -1;
std::uint32_t rand_state = 1;

} // namespace

bool parse_calendar_time(const char* text, std::int64_t& seconds)
{
    // Exactly YYYY-MM-DDTHH:MM:SS, a real date in the years a DOS clock
    // keeps (1980 to 2107), nothing after it.
    if (!text || std::strlen(text) != 19) return false;
    for (int i = 0; i < 19; ++i) {
        char want = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : '0';
        if (want == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != want) return false;
    }
    auto field = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    static constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year < 1980 || year > 2107 || month < 1 || month > 12) return false;
    int days = month_days[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day < 1 || day > days || hour > 23 || minute > 59 || second > 59) return false;
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    seconds = static_cast<std::int64_t>(timegm(&t));
    return true;
}

bool virtual_time() { return the_machine().virtual_clock != 0; }

std::int64_t now_us() { return machine_time_us(the_machine()); }

std::int64_t machine_ms() { return now_us() / 1000; }

void advance_virtual(std::int64_t us) { the_machine().clock_us.fetch_add(us); }

void sleep_until_us(std::int64_t t)
{
    machine& m = the_machine();
    if (m.virtual_clock) {
        std::int64_t now = m.clock_us.load();
        if (t > now) m.clock_us.store(t);
        return;
    }
    sleep_until_ns(m.run_start_ns + t * 1000);
}

void idle_yield_done() { last_delay_end_us = -1; }

void delay(unsigned ms)
{
    note_wait();
    std::int64_t now = now_us();
    std::int64_t start = now;
    // In real time a delay that follows the previous one closely continues
    // from where that one should have ended, so that a run of short delays
    // keeps its pace despite the time the program takes between them.
    if (!virtual_time() && last_delay_end_us >= 0 && now - last_delay_end_us < 5000 && now >= last_delay_end_us)
        start = last_delay_end_us;
    std::int64_t end = start + static_cast<std::int64_t>(ms) * 1000;
    last_delay_end_us = end;
    sleep_until_us(end);
}

std::time_t time(std::time_t* t)
{
    machine& m = the_machine();
    std::time_t r;
    if (m.virtual_clock)
        r = static_cast<std::time_t>(m.epoch_at_start + m.clock_us.load() / 1000000);
    else
        r = ::time(nullptr);
    if (t) *t = r;
    return r;
}

void gettime(dostime* t)
{
    machine& m = the_machine();
    std::int64_t secs;
    long hund;
    struct tm tmv {};
    if (m.virtual_clock) {
        std::int64_t us = m.clock_us.load();
        secs = m.epoch_at_start + us / 1000000;
        hund = static_cast<long>((us % 1000000) / 10000);
        time_t s = static_cast<time_t>(secs);
        gmtime_r(&s, &tmv);
    } else {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        hund = ts.tv_nsec / 10000000;
        localtime_r(&ts.tv_sec, &tmv);
    }
    t->ti_hour = static_cast<unsigned char>(tmv.tm_hour);
    t->ti_min = static_cast<unsigned char>(tmv.tm_min);
    t->ti_sec = static_cast<unsigned char>(tmv.tm_sec);
    t->ti_hund = static_cast<unsigned char>(hund);
}

int rand()
{
    rand_state = rand_state * 22695477u + 1u;
    return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

void srand(unsigned seed) { rand_state = seed; }

} // namespace pc
