// How the history module's copy of the toolkit behaves: its own second help
// page (the lesson pages' help), the help box parked in two halves at the
// top-left of the hidden page (the figures' pieces live below them), a font
// stash only when more than 36000 bytes are free, its own wording of the
// file error, and a checked graphics start that goes on after a failure.
#pragma once

#include "toolkit/traits.h"

namespace history {

inline constexpr toolkit::help_page lesson_help_page = {
    {"pv; hgkw fhGsil H, flvfud hGsil>",  // حرك النص بالأسهم أو بمربعي الأسهم.
     ",hg.v hG,s' dtjp i`i hglshu]m>",    // والزر الأوسط يفتح هذه المساعدة.
     "hqy'    H, hglvfu hgug,d ggj;lgm>", // اضغط    أو المربع العلوي للتكملة.
     "hqy'    H, hg.v hGdlk ggov,[>"},    // اضغط    أو الزر الأيمن للخروج.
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
