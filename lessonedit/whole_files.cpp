#include "lessonedit/whole_files.h"

#include <cerrno>
#include <cstdio>

#include "lessonedit/input.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/safe_write.h"

namespace lessonedit {

const char* const restart_program = "lessonedit.exe";

read_result read_whole(const char* name, std::string& bytes)
{
    bytes.clear();
    errno = 0;
    std::FILE* f = pc::fopen(name, "rb");
    if (!f) return errno == ENOENT ? read_result::missing : read_result::failed;
    char block[4096];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, n);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    return bad ? read_result::failed : read_result::ok;
}

bool replace_whole(const std::string& name, const std::string& bytes, std::string* error)
{
    return pc::replace_file(name, bytes.data(), bytes.size(), error);
}

void write_failed(const std::string& name, const std::string& error)
{
    pc::textmode(pc::C80);
    pc::gotoxy(1, 10);
    pc::printf("lessonedit: %s.\n", error.c_str());
    pc::printf("The file \"%s\" keeps what it held before: nothing was changed.\n", name.c_str());
    pc::exit(1);
}

void editor_error(const char* name)
{
    pc::gotoxy(20, 10);
    pc::printf("The file \"%s\" cannot be opened.", name);
    pc::gotoxy(20, 12);
    pc::printf("Press a key to start the editor again.");
    wait_any_key();
    restart_editor();
}

void restart_editor()
{
    pc::execl(restart_program, nullptr);
    pc::exit(2);
}

} // namespace lessonedit
