#include "lessonedit/whole_files.h"

#include <cerrno>
#include <cstdio>

#include "lessonedit/input.h"
#include "lessonedit/texts.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/safe_write.h"

namespace lessonedit {

const char* const restart_program = pc::lessonedit_exe;

// Far more than a catalogue of 12 lessons or a lesson of 11 pages holds: a
// longer file (or one that never ends, such as a device) is refused unread.
constexpr std::size_t longest_lesson_file = 65536;

read_result read_whole(const char* name, std::string& bytes)
{
    bytes.clear();
    errno = 0;
    std::FILE* f = pc::fopen(name, "rb");
    if (!f) return errno == ENOENT ? read_result::missing : read_result::failed;
    std::fclose(f);
    std::string why;
    if (pc::read_file_bounded(name, longest_lesson_file, bytes, &why) == pc::read_status::ok) return read_result::ok;
    bytes.clear();
    return read_result::failed;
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
    std::fprintf(stderr, "lessonedit: the file \"%s\" cannot be opened\n", name);
    // On the yellow strip at the foot of the screen, with the bell: the
    // Arabic lines in the glyph font, the file's name in Latin letters at the
    // left of the first.
    input_strip();
    two_lines(file_error_message);
    pc::setcolor(pc::BLACK);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::outtextxy(12, 317, name);
    pc::putch(7);
    wait_any_key();
    restart_editor();
}

void restart_editor()
{
    pc::execl(restart_program, nullptr);
    pc::exit(2);
}

} // namespace lessonedit
