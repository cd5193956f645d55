#include "toolkit/fail.h"

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/traits.h"

namespace toolkit {

void fail_open(const char* name)
{
    pc::closegraph();
    pc::printf(traits().fail_first_line, name);
    pc::printf("%s", traits().fail_second_line);
    pc::exit(2);
}

} // namespace toolkit
