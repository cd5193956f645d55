// The two big fonts on disk: "usedfont.dat", which every program reads, and
// the alternative "scndfont.dat", which the main program's menu exchanges
// with it.
//
// The exchange is one atomic swap where the file system offers it. Where it
// does not, three renames do it, each atomic and never replacing a file, so
// that after any of them the files on disk tell how far it got, and the next
// start finishes it. Every program settles the files at start-up, before it
// seeds or reads any of them. Start-up and exchange hold a lock on the data
// directory, so two runs sharing it never see each other's half-done work.
#pragma once

#include <cstddef>
#include <string>

namespace pc {

constexpr const char* used_font_file = "usedfont.dat";
constexpr const char* second_font_file = "scndfont.dat";
constexpr const char* parked_font_file = "tempfile.dat";
// A big font file holds exactly this many bytes (18183 words: 209 slots of
// 87 words).
constexpr std::size_t font_file_bytes = 36366;

// One rename of the three-rename exchange.
struct font_rename {
    const char* from;
    const char* to;
};
constexpr font_rename font_exchange_renames[3] = {
    {used_font_file, parked_font_file},
    {second_font_file, used_font_file},
    {parked_font_file, second_font_file},
};

// Settles the font files of the current directory: an exchange cut off
// after its first or second rename is finished, a parked font alone becomes
// the used one, and a parked copy that equals one of the two fonts is
// dropped. Never loses a font. Problems are reported on the error output.
void settle_font_files();

// What an exchange found.
enum class font_exchange_result { exchanged, nothing_to_exchange, failed };

// Exchanges the two fonts. `whole` judges whether a file holds a whole font;
// a second font that does not is never swapped in. On failure nothing has
// changed and `error` says why.
font_exchange_result exchange_font_files(bool (*whole)(const std::string& name, std::string* why), std::string* error);

} // namespace pc
