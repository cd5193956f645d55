// Arabic text input mapped back to the keys that typed it.
//
// The programs hold Arabic as layout text: each letter is the character that
// its key gives on a US keyboard. A host with an Arabic keyboard layout
// delivers Arabic code points instead; this table turns each one back into
// the US character of its key on the standard Arabic (101) PC keyboard, so a
// pupil types the same whichever layout the host has.
#pragma once

#include <cstdint>

namespace display {

// The US character of the key that gives `codepoint` on the Arabic (101)
// keyboard, or 0 when no key of that layout gives it.
char arabic_key_char(std::uint32_t codepoint);

// The lam-alef key gives two code points on some hosts (lam, then an alef):
// the US character of that key, or 0 when the pair is not one of the four.
char lam_alef_key_char(std::uint32_t alef);

} // namespace display
