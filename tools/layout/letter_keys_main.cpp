// letter-keys: writes the display's table of the letter keys.
//
//   letter-keys OUT
//
// OUT is display/arabic_letter_keys.inc: the keys of the letter table that
// type one Arabic letter, and the lam-alef keys, as the display finds them
// from what an Arabic keyboard layout of the host delivers.
#include "tools/common/tool_files.h"
#include "tools/layout/layout_text.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) return tool::usage("usage: letter-keys OUT\n");
    if (!tool::write_whole(argv[1], layout::display_key_table())) {
        std::fprintf(stderr, "letter-keys: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
