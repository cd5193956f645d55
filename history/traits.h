// How the history module's copy of the toolkit behaves: its own second help
// page (the lesson pages' help), the help box parked in two halves at the
// top-left of the hidden page (the figures' pieces live below them), a font
// stash only when more than 36000 bytes are free, its own wording of the
// file error, and a checked graphics start that goes on after a failure.
#pragma once

#include "toolkit/program.h"

namespace history {

inline constexpr toolkit::help_page lesson_help_page = {
    {"Ysjo]l hGsil H, Yqy' lvfud hGsil ",  // إستخدم الأسهم أو إضغط مربعي الأسهم
     "gjpvd; hg;bl >",                     // لتحريك الكلام .
     "Yqy'    H, hglvfu hgug,d ggj;lgm >", // إضغط    أو المربع العلوي للتكملة .
     "Yqy'    H, hg.v hGdsv ggov,[ >"},    // إضغط    أو الزر الأيسر للخروج .
    444,
    140,
    450,
    164};

// The scratch image buffer holds the largest image the module takes, the
// lesson title bar of 399 x 23 pixels.
constexpr std::size_t scratch_image_bytes = 4606;

inline constexpr toolkit::program_traits history_traits{
    .invert_buffer_size = scratch_image_bytes,
    .help_page1 = &lesson_help_page,
    .help_box_in_halves = true,
    .stash_needs_more = true,
    .fail_first_line = "\nAn error occurred while opening \"%s\"",
    .fail_second_line = "\nCheck and rerun . . .\n",
    .graphics_checked = true,
};

} // namespace history
