// How the editor's copy of the toolkit behaves.
#pragma once

#include "toolkit/traits.h"

namespace lessonedit {

// The editor starts graphics afresh itself (restart_graphics) and has no
// help box, tunes or mouse: the common traits.
inline constexpr toolkit::program_traits editor_traits{};

} // namespace lessonedit
