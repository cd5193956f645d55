// How the quiz engine's copy of the toolkit behaves: a 4000-byte invert
// buffer, the F1 hint put with the or operation, and a confirmation wait
// in which F1 helps and other extended keys are dropped without the bell.
#pragma once

#include "platform/graphics.h"
#include "toolkit/traits.h"

namespace quiz {

inline constexpr toolkit::program_traits quiz_traits{
    .invert_buffer_size = 4000,
    .confirm_f1_helps = true,
    .confirm_drops_extended = true,
    .f1_hint_put = pc::OR_PUT,
};

} // namespace quiz
