#include "toolkit/program.h"

namespace toolkit {

program_kind this_program = program_kind::main;

} // namespace toolkit
