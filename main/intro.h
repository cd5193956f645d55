// The intro: the title screen, the intro tune, the spoken greeting and the
// title lines rising through a window, then a wait for a key.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tellora {

// Runs the intro on a fresh graphics screen and leaves its title screen in
// place for the main menu.
void intro();

// Plays the bytes of "intro.dat" as the intro does: at most 634 of them,
// up to the first zero byte.
void play_intro_data(const std::uint8_t* data, std::size_t size);

// The title lines, drawn on the hidden page.
extern const char* const title_lines[11];
// The status line shown while the intro waits.
extern const char* const status_line;
// The two outline pictures of the title screen, 40 pairs each.
extern const std::int16_t outline_a[80];
extern const std::int16_t outline_b[80];

constexpr int scroll_steps = 116;
// The wait after the window is copied on the hidden page, and again after
// it is shown.
constexpr unsigned scroll_half_step_ms = 5;
// The scroll window: the hidden page's rectangle (200, 2i)-(415, 2i + 50)
// shown at (220, 175).
constexpr int window_left = 200, window_right = 415, window_height = 50;
constexpr int window_x = 220, window_y = 175;

} // namespace tellora
