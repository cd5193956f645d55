#include "toolkit/traits.h"

namespace toolkit {

namespace {
program_traits current_traits;
}

void set_program_traits(const program_traits& t) { current_traits = t; }
const program_traits& traits() { return current_traits; }

} // namespace toolkit
