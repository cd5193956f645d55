// Mouse and keyboard folded into one stream of keystrokes.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/keys.h"

namespace toolkit {

constexpr int key_enter = 13;
constexpr int key_esc = 27;
constexpr int key_up = pc::scan_up;
constexpr int key_down = pc::scan_down;
constexpr int key_left = pc::scan_left;
constexpr int key_right = pc::scan_right;
constexpr int key_f1 = pc::scan_f1;
constexpr int key_click = 0x81;

extern int mouse_present;

void mouse_init();
void mouse_show();
void mouse_hide();
int mouse_x();
int mouse_y();
int mouse_poll();
void flush_keys();

// Waits for a keystroke (busy-waiting on kbhit and mouse_poll, with one
// step of idle between polls that find nothing) and returns it: a plain
// character, or 0 with the extended code in *extended.
int wait_key(int* extended, const std::function<void()>& idle = {});

// The pace of an animation that runs between polls: step_due is true at
// most once every period_ms of the machine's clock (the first time at once),
// and otherwise has the idle poll wake when the next step is due. A step
// late by more than a period starts the count afresh, so a busy machine
// never gets a burst of steps.
struct pace {
    int period_ms;
    std::int64_t next_ms = -1;
};
bool step_due(pace& p);

} // namespace toolkit
