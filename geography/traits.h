// How the geography module's copy of the toolkit behaves: F1 helps while a
// screen waits for confirmation, and a graphics start that fails ends the
// program.
#pragma once

#include "toolkit/traits.h"

namespace geography {

inline constexpr toolkit::program_traits geography_traits{
    .confirm_f1_helps = true,
    .graphics_checked = true,
    .graphics_failure_exits = true,
};

} // namespace geography
