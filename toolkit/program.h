// Which program this copy of the toolkit belongs to. The programs' copies of
// a few routines differ slightly (help box, confirmation, start-up); each
// program sets this once, first thing in main.
#pragma once

namespace toolkit {

enum class program_kind { main, geography, history, quiz, editor };

extern program_kind this_program;

} // namespace toolkit
