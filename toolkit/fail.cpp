#include "toolkit/fail.h"

#include <cstdio>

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

void fail_damaged(const char* name, const std::string& why)
{
    std::fprintf(stderr, "tellora: %s\n", why.c_str());
    fail_open(name);
}

std::size_t read_data_file(const char* name, void* buf, std::size_t limit)
{
    std::size_t size = 0;
    std::string why;
    switch (pc::read_file_bounded(name, buf, limit, size, &why)) {
    case pc::read_status::ok: return size;
    case pc::read_status::cannot_open: fail_open(name);
    case pc::read_status::too_long:
    case pc::read_status::failed: fail_damaged(name, why);
    }
    fail_open(name);
}

} // namespace toolkit
