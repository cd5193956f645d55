// What the tests of landex share: fixture files, a scratch directory of
// programs, and reading screens of a run and of the test's own machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/harness/suite.h"

namespace landex_test {

using harness::count;
using harness::events_from;
using harness::has;

// The run's options: a banner fixture stands in when the installation has
// no "map.dat".
harness::options landex_options();

// A banner whose columns all differ: colour of band column p (0 to 252;
// 248 to 252 are the strip) in row y (0 to 130).
int band_colour(int p, int y);
// "map.dat" holding that banner.
std::string banner_file();
// How far the band on screen is turned to the right (0 to 252), or -1 when
// it is no rotation of the fixture.
int banner_shift(const harness::run& r);

// "anthems.dat" holding these tunes as records 1, 2, ...
std::string anthem_file(const std::vector<std::string>& tunes);

// A directory with landex and the named programs, each a stand-in that
// exits with 0.
struct programs_with : harness::program_dir {
    explicit programs_with(const std::vector<std::string>& stand_ins)
        : harness::program_dir({{"landex", "landex"}}, stand_ins)
    {}
};

std::vector<std::uint8_t> pixels(const harness::run& r, int page, int x1, int y1, int x2, int y2);

// The test's own machine in graphics mode, cleared; the geography module's
// copy of the toolkit.
void local_screen();
std::vector<std::uint8_t> local_pixels(int x1, int y1, int x2, int y2);

// Bars: is row r of a menu inverted?
bool main_entry_inverted(const harness::run& r, int row);
bool country_entry_inverted(const harness::run& r, int row);
// The countries whose bar on the selection screen is inverted.
std::vector<int> inverted_countries(const harness::run& r);

// Keys that move the selection screen's bar from country 1 to country c and
// choose it, then wait.
std::vector<std::string> choose_country(int c);
// From the module's menu: the browser, country c, then entry e of its menu.
std::vector<std::string> open_country_entry(int c, int entry);

// The title band of a country menu, and the same drawn for country c.
std::vector<std::uint8_t> country_menu_title(const harness::run& r);
std::vector<std::uint8_t> expected_country_menu_title(int c);

} // namespace landex_test
