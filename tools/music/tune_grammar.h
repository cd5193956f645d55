// The tune language of the speaker player, checked strictly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tunes {

// Why a string is not a stored tune, and at which byte; an empty message
// means that it is one.
struct tune_error {
    std::size_t position = 0;
    std::string message;
};

// Checks a tune string: tokens ml, ms, o0..o9, l1..l99, p1..p99, the notes
// a..g and the sharps a# c# d# f# g#, each followed by exactly one space
// except the last, and the tune opens with one m, one o and one l command.
tune_error check_tune(std::string_view tune);

// The tokens of a string, split at single spaces.
std::vector<std::string_view> split_tokens(std::string_view tune);

} // namespace tunes
