// Screenshots of the machine: indexed PNG files with the palette in force, so
// that colour indices can be read back exactly.
#include <sys/stat.h>

#include <vector>

#include "platform/internal.h"
#include "platform/png.h"
#include "platform/scratch_write.h"
#include "platform/text_render.h"

namespace pc {

namespace {

std::vector<rgb> machine_palette()
{
    machine& m = the_machine();
    std::vector<rgb> pal;
    for (int i = 0; i < 16; ++i) pal.push_back(ega_colour(m.palette[i].load()));
    return pal;
}

} // namespace

bool writable_target(const std::string& path, std::string* error)
{
    // A shot replaces a file by renaming its own over it: only a regular
    // file (or a name still free) is replaced so, never a device or a FIFO.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
    if (error) *error = path + (S_ISDIR(st.st_mode) ? " is a directory" : " is not a regular file") + ", not replaced";
    return false;
}

bool write_shot(const std::string& path, int which, std::string* error)
{
    if (!writable_target(path, error)) return false;
    if (error) *error = "its picture could not be written";
    machine& m = the_machine();
    if (which == 0 && m.video_mode.load() == mode_text) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(text_frame_width) * text_frame_height);
        render_text_screen(m, true, true, px.data());
        return write_png_indexed(path, px.data(), text_frame_width, text_frame_height, machine_palette());
    }
    int p = which == 0 ? static_cast<int>(m.visual_page.load()) : 1;
    return write_png_indexed(path, &m.pages[p][0][0], page_width, page_height, machine_palette());
}

bool write_text_screen(const std::string& path, std::string* error)
{
    if (!writable_target(path, error)) return false;
    // Put in place whole, so that a full disk leaves no cut text behind, and
    // every failed step is told.
    std::string text = text_screen_dump();
    return write_through_scratch(path, text.data(), text.size(), true, nullptr, error);
}

} // namespace pc
