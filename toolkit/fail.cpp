#include "toolkit/fail.h"

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/program.h"

namespace toolkit {

void fail_open(const char* name)
{
    pc::closegraph();
    if (this_program == program_kind::history) {
        pc::printf("\nAn error occured while opening \"%s\"", name);
        pc::printf("\nCheck and rerun . . .\n");
    } else {
        pc::printf("\nAn error occured while opening \"%s\" .", name);
        pc::printf("\nCheck and rerun ....\n");
    }
    pc::exit(2);
}

} // namespace toolkit
