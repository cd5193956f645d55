// The country browser: from the selection screen to a country's menu and
// its anthem, and back.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/geography/landex_screens.h"

using namespace landex_test;

namespace {

const std::vector<std::string> to_selection = {"key Enter", "wait 1000"};
const std::vector<std::string> anthem_entry = {"key Up", "key Enter"};

std::vector<std::string> then(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The journal after tune_ok has ended (its closing nosound), from `mark` on.
std::vector<std::string> after_confirm_tune(const harness::run& r, std::size_t mark)
{
    std::vector<std::string> lines = r.journal();
    for (std::size_t i = mark; i < lines.size(); ++i)
        if (lines[i].substr(lines[i].find(' ') + 1) == "nosound")
            return {lines.begin() + static_cast<long>(i), lines.end()};
    return {};
}

std::string event_of(const std::string& line) { return line.substr(line.find(' ') + 1); }

int sounds_in(const std::vector<std::string>& lines)
{
    int n = 0;
    for (const std::string& l : lines) n += event_of(l).rfind("sound ", 0) == 0;
    return n;
}

TEST(Browser, EscOnTheCountryMenuShowsAFreshSelectionScreen)
{
    harness::run r("landex", {}, landex_options());
    ASSERT_TRUE(r.step(to_selection));
    std::vector<std::uint8_t> first = pixels(r, 0, 0, 0, 639, 349);
    ASSERT_TRUE(r.step({"key Right", "key Down", "key Enter", "wait 1000"}));
    EXPECT_EQ(country_menu_title(r), expected_country_menu_title(16));
    EXPECT_TRUE(country_entry_inverted(r, 0));
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_EQ(inverted_countries(r), std::vector<int>{1});
    EXPECT_EQ(pixels(r, 0, 0, 0, 639, 349), first);
    // Esc there goes back to the main menu.
    ASSERT_TRUE(r.step({"key Esc", "wait 1000"}));
    EXPECT_TRUE(main_entry_inverted(r, 0));
    EXPECT_FALSE(r.finished());
}

TEST(Browser, AfterEachScreenTheSameCountrysMenuComesBack)
{
    harness::run r("landex", {}, landex_options());
    ASSERT_TRUE(r.step(then(to_selection, {"key Left", "key Enter", "wait 1000"})));
    std::vector<std::uint8_t> menu = pixels(r, 0, 0, 0, 639, 349);
    EXPECT_EQ(country_menu_title(r), expected_country_menu_title(8));
    for (int entry = 0; entry < 4; ++entry) {
        std::vector<std::string> keys;
        for (int i = 0; i < entry; ++i) keys.push_back("key Down");
        keys.push_back("key Enter");
        keys.push_back("wait 1000");
        ASSERT_TRUE(r.step(keys));
        EXPECT_NE(pixels(r, 0, 0, 0, 639, 349), menu) << entry; // the entry's screen
        ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
        EXPECT_EQ(pixels(r, 0, 0, 0, 639, 349), menu) << entry;
    }
    // Keys the menu does not know are ignored without a bell.
    std::size_t mark = r.events().size();
    ASSERT_TRUE(r.step({"key z", "key Space"}));
    EXPECT_TRUE(events_from(r, mark).empty());
}

TEST(Anthem, StartsAtOnceAKeyStopsItAndTheMenuStays)
{
    harness::run r("landex", {}, landex_options());
    ASSERT_TRUE(r.step(then(to_selection, choose_country(3))));
    std::size_t mark = r.journal().size();
    ASSERT_TRUE(r.step(then(anthem_entry, {"wait 3000", "key x"})));
    std::vector<std::string> lines = after_confirm_tune(r, mark);
    ASSERT_GE(lines.size(), 3u);
    long tune_end = std::stol(lines[0]);
    EXPECT_LE(std::stol(lines[1]) - tune_end, 3); // the anthem's first note at once
    EXPECT_EQ(event_of(lines[1]).rfind("sound ", 0), 0u);
    // The key stopped it about 3 s in (the anthem is 17 s long).
    EXPECT_EQ(event_of(lines.back()), "nosound");
    EXPECT_LT(std::stol(lines.back()), tune_end + 4000);
    EXPECT_TRUE(country_entry_inverted(r, 4));
    EXPECT_FALSE(country_entry_inverted(r, 0));
    std::size_t stopped = r.journal().size();
    ASSERT_TRUE(r.step({"wait 20000"}));
    EXPECT_EQ(r.journal().size(), stopped);
    EXPECT_FALSE(r.finished());
}

TEST(Anthem, RecordsAreCountedCutToTheBufferAndMayBeEmpty)
{
    // 646 alternating notes, 1300 bytes; the buffer holds the first 1234
    // bytes, 613 notes.
    std::string long_tune = "ml o4 l8 c";
    for (int i = 1; i < 646; ++i) long_tune += i % 2 ? " d" : " c";
    ASSERT_EQ(long_tune.size(), 1300u);
    const std::string short_tune = "ml o3 l4 g";
    struct row {
        const char* what;
        std::string file;
        std::vector<std::string> to_country;
        int sounds;
        const char* first;
    } rows[] = {
        {"a record of length 0", anthem_file({"", short_tune}), {}, 0, nullptr},
        {"a record cut to the buffer", anthem_file({long_tune, short_tune}), {}, 613, "sound 1046"},
        {"the record after a long one", anthem_file({long_tune, short_tune}), {"key Down"}, 1, "sound 784"},
        {"fewer records than the country", anthem_file({short_tune}), {"key Down"}, 1, "sound 784"},
        {"an empty file", "", {}, 0, nullptr},
    };
    for (const row& w : rows) {
        harness::options o = landex_options();
        o.files["anthems.dat"] = w.file;
        harness::run r("landex", {}, o);
        ASSERT_TRUE(r.step(then(then(to_selection, w.to_country), {"key Enter", "wait 1000"})));
        std::size_t mark = r.journal().size();
        ASSERT_TRUE(r.step(then(anthem_entry, {"wait 200000"})));
        std::vector<std::string> lines = after_confirm_tune(r, mark);
        ASSERT_FALSE(lines.empty()) << w.what;
        EXPECT_EQ(sounds_in(lines), w.sounds) << w.what;
        if (w.first) {
            ASSERT_GE(lines.size(), 2u) << w.what;
            EXPECT_EQ(event_of(lines[1]), w.first) << w.what;
        }
        EXPECT_FALSE(r.finished()) << w.what;
    }
}

TEST(Anthem, ACountryWithoutAStoredTuneOnlyBeeps)
{
    // 11 has no record of its own; for the others no source of the melody
    // was found, and their records are empty.
    for (int c : {11, 1, 2, 5, 7, 9, 21}) {
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(then(to_selection, choose_country(c))));
        EXPECT_EQ(country_menu_title(r), expected_country_menu_title(c));
        std::size_t mark = r.journal().size();
        ASSERT_TRUE(r.step(then(anthem_entry, {"wait 1000"})));
        std::vector<std::string> lines = after_confirm_tune(r, mark);
        ASSERT_EQ(lines.size(), 2u) << c;
        EXPECT_EQ(event_of(lines[1]), "bell") << c;
        EXPECT_TRUE(country_entry_inverted(r, 4)) << c;
        // The words "no recording of this anthem" beside the entry, once:
        // choosing the entry again leaves them as they are.
        std::vector<std::uint8_t> words = pixels(r, 0, 448, 262, 633, 312);
        EXPECT_NE(std::count(words.begin(), words.end(), 14), static_cast<long>(words.size())) << c;
        ASSERT_TRUE(r.step({"key Enter", "wait 1000"}));
        EXPECT_EQ(pixels(r, 0, 448, 262, 633, 312), words) << c;
    }
    {
        // A country with a tune: no words.
        harness::run r("landex", {}, landex_options());
        ASSERT_TRUE(r.step(then(to_selection, choose_country(6))));
        ASSERT_TRUE(r.step(then(anthem_entry, {"wait 1000"})));
        std::vector<std::uint8_t> words = pixels(r, 0, 448, 262, 633, 312);
        EXPECT_EQ(std::count(words.begin(), words.end(), 14), static_cast<long>(words.size()));
    }
    // Country 11 does not need the anthem file.
    harness::options o = landex_options();
    o.remove = {"anthems.dat"};
    harness::run r("landex", {}, o);
    ASSERT_TRUE(r.step(then(to_selection, choose_country(11))));
    std::size_t mark = r.journal().size();
    ASSERT_TRUE(r.step(then(anthem_entry, {"wait 1000"})));
    std::vector<std::string> lines = after_confirm_tune(r, mark);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(event_of(lines[1]), "bell");
    EXPECT_FALSE(r.finished());
}

} // namespace
