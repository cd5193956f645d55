// How the main program's copy of the toolkit behaves.
#pragma once

#include "toolkit/traits.h"

namespace tellora {

inline constexpr toolkit::program_traits main_traits{};

} // namespace tellora
