// The two tune data files: the intro tune and the anthem records.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tunes {

// The intro reads at most this many bytes of its tune file.
inline constexpr std::size_t intro_limit = 634;
// The anthem readers hold one record of at most this many tune bytes.
inline constexpr std::size_t record_limit = 1234;
// Records of the anthem file, one per country number 1..21.
inline constexpr int record_count = 21;

// The bytes of a data file, or the reason why it cannot be made.
struct data_file {
    std::string bytes;
    std::string error;
};

// The intro tune file: the tune string itself, nothing around it.
data_file intro_file(std::string_view tune);

// The anthem file from 21 tunes (country 1 first; an empty tune gives a
// record of length 0): each record a 16-bit little-endian length, then the
// tune bytes. A length whose bytes a text-mode reader would alter (0x0D,
// 0x1A) is avoided by storing a terminating zero byte with the tune.
data_file anthem_file(const std::vector<std::string>& tunes);

// True when the bytes survive a DOS text-mode read unchanged: no 0x1A
// (end of file) and no 0x0D (dropped before a line feed, or everywhere by
// some libraries).
bool text_mode_safe(std::string_view bytes);

} // namespace tunes
