// The lesson page viewer, through the built-in lists: scrolling, the title
// bar, the box's side, the close cell and scroll cells, show-all, and the
// records of a body file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "tests/history/history_run.h"

using namespace history_test;

namespace {

// sadrel's page 0 has 8 lines, page 1 six, the rest three.
harness::options scrolling_fixture()
{
    harness::options o = history_options();
    std::vector<page> pages;
    for (int k = 0; k < 11; ++k) {
        page p{"jhvdo " + std::to_string(k), {}};
        int n = k == 0 ? 8 : k == 1 ? 6 : 3;
        for (int i = 0; i < n; ++i) p.lines.push_back(std::string(i + 1, 'h') + " sf]v");
        pages.push_back(p);
    }
    o.files["sadrel"] = body_file(pages);
    return o;
}

TEST(Viewer, EightLinesScrollTwiceSixLinesNotAtAll)
{
    harness::run r("history", {}, scrolling_fixture());
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    ASSERT_EQ(page_side(r), 0);
    const std::vector<int> top = text_window(r, 0);
    int b0 = bells(r);
    ASSERT_TRUE(press(r, {"Up"}));
    EXPECT_EQ(bells(r), b0 + 1) << "Up on the first line rings";
    ASSERT_TRUE(press(r, {"Down"}));
    const std::vector<int> one = text_window(r, 0);
    EXPECT_NE(one, top);
    ASSERT_TRUE(press(r, {"Down"}));
    EXPECT_NE(text_window(r, 0), one);
    EXPECT_EQ(bells(r), b0 + 1);
    ASSERT_TRUE(press(r, {"Down"}));
    EXPECT_EQ(bells(r), b0 + 2) << "a third Down rings";
    ASSERT_TRUE(press(r, {"Up", "Up"}));
    EXPECT_EQ(bells(r), b0 + 2);
    ASSERT_TRUE(press(r, {"Up"}));
    EXPECT_EQ(bells(r), b0 + 3);
    // Page 1, six lines: both ring.
    ASSERT_TRUE(press(r, {"Enter", "Down", "Enter"}));
    ASSERT_EQ(page_side(r), 1);
    ASSERT_TRUE(press(r, {"Down", "Up"}));
    EXPECT_EQ(bells(r), b0 + 5);
}

TEST(Viewer, ATitleOfTenCharactersStartsAtX265OfTheBar)
{
    harness::options o = history_options();
    o.files["sadrel"] = body_file({{"hhhhhhhhhh", {"sf]v"}}});
    harness::run r("history", {}, o);
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    // The bar is taken from (1, 1) of the hidden page and put at (236, 176):
    // x 265 of the bar is x 500 of the screen. Text pixels are not red.
    int right = -1, left = 640;
    for (int y = 178; y <= 197; ++y)
        for (int x = 240; x <= 630; ++x)
            if (r.pixel(0, x, y) != 4) right = std::max(right, x), left = std::min(left, x);
    EXPECT_GE(right, 500);
    EXPECT_LE(right, 512);
    EXPECT_GE(left, 500 - 13 * 9);
}

TEST(Viewer, OddPagesPutTheBoxLeftAndTheFigureRight)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Down", "Down", "Down", "Right"}));
    EXPECT_TRUE(row_inverted(r, 7, 184 + 22 * 3)) << "entry 9, in the left column";
    ASSERT_TRUE(press(r, {"Enter"}));
    EXPECT_EQ(page_side(r), 1);
    // Figure 1 stands on the right, its face where its pieces go.
    EXPECT_GT(pixels_of(r, 0, 420, 176, 636, 323, 14), 3000);
    EXPECT_EQ(pixels_of(r, 0, 4, 330, 10, 340, 14), 7 * 11);
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    EXPECT_EQ(page_side(r), 0) << "page 0";
    EXPECT_GT(pixels_of(r, 0, 4, 176, 222, 323, 14), 3000);
}

TEST(Viewer, TheCloseCellClosesAndTheScrollCellsScroll)
{
    harness::run r("history", {}, scrolling_fixture());
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    const std::vector<int> top = text_window(r, 0);
    int b0 = bells(r);
    ASSERT_TRUE(press(r, {"click 227 205"}));
    EXPECT_EQ(bells(r), b0 + 1) << "the up cell on the first line rings";
    ASSERT_TRUE(press(r, {"click 227 315"}));
    const std::vector<int> down = text_window(r, 0);
    EXPECT_NE(down, top);
    ASSERT_TRUE(press(r, {"click 227 205"}));
    EXPECT_NE(text_window(r, 0), down);
    EXPECT_EQ(bells(r), b0 + 1);
    std::size_t before = r.events().size();
    ASSERT_TRUE(press(r, {"click 227 186"}));
    EXPECT_EQ(page_side(r), -1) << "the page is closed";
    EXPECT_TRUE(row_inverted(r, 323, 186)) << "the list is back with entry 0";
    std::vector<std::string> after = events_from(r, before);
    EXPECT_EQ(
        std::vector<std::string>(after.begin(), after.begin() + std::min(after.size(), harness::tune_ok_events.size())),
        harness::tune_ok_events);
}

TEST(Viewer, ShowAllGoesOnWithEnterAndStopsAtEsc)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(to_lessons(r));
    // Entry 11: the left column's last row.
    ASSERT_TRUE(press(r, {"Enter", "Right", "Up"}));
    EXPECT_TRUE(row_inverted(r, 7, 184 + 22 * 5));
    ASSERT_TRUE(press(r, {"Enter"}));
    EXPECT_EQ(page_side(r), 0);
    ASSERT_TRUE(press(r, {"Enter"}));
    EXPECT_EQ(page_side(r), 1);
    ASSERT_TRUE(press(r, {"Enter"}));
    EXPECT_EQ(page_side(r), 0);
    ASSERT_TRUE(press(r, {"Esc"}));
    EXPECT_EQ(page_side(r), -1);
    EXPECT_TRUE(row_inverted(r, 323, 186)) << "the list again, entry 0";
}

TEST(Viewer, OneCharacterRecordsEndPagesAndEmptyRecordsAreEmptyLines)
{
    harness::options o = history_options();
    // Page 0: a line, an empty line, a line, then "x" alone: the end. The
    // records after it make page 1.
    std::string f = body_file({{"hgHsf,u", {"sf]v"}}});
    f.resize(f.size() - 31);
    auto rec = [](const std::string& s) {
        std::string r(31, '\0');
        for (std::size_t i = 0; i < s.size(); ++i) r[i] = s[i];
        return r;
    };
    f += rec(std::string("\0x", 2)) + rec("hgd,l") + rec("x") + rec("hgehkd") + rec("sf]v") + std::string(31, '\0');
    o.files["sadrel"] = f;
    harness::run r("history", {}, o);
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    // The hidden page holds the page's lines at y 10, 30, 50.
    EXPECT_GT(pixels_of(r, 1, 240, 10, 635, 29, 15), 20);
    EXPECT_EQ(pixels_of(r, 1, 240, 30, 635, 49, 15), 0) << "line 1 is empty";
    EXPECT_GT(pixels_of(r, 1, 240, 50, 635, 69, 15), 20);
    // (Glyphs are 21 rows high: a line's lowest row is 20 below its top.)
    EXPECT_EQ(pixels_of(r, 1, 240, 71, 635, 349, 15), 0) << "the page ends at the one-character record";
    ASSERT_TRUE(press(r, {"Enter", "Down", "Enter"}));
    EXPECT_EQ(page_side(r), 1);
    EXPECT_GT(pixels_of(r, 1, 240, 10, 635, 29, 15), 20);
    EXPECT_EQ(pixels_of(r, 1, 240, 31, 635, 349, 15), 0);
}

TEST(Viewer, BodyFilesThatEndEarly)
{
    harness::options o = history_options();
    // Page 0 has no end record; the file ends inside it.
    std::string f = body_file({{"hgHsf,u", {"sf]v", "hgd,l"}}});
    o.files["sadrel"] = f.substr(0, f.size() - 31);
    harness::run r("history", {}, o);
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    EXPECT_EQ(page_side(r), 0);
    EXPECT_GT(pixels_of(r, 1, 240, 30, 635, 49, 15), 20) << "both lines are shown";
    // Page 9 lies beyond the end: an empty page, and the pupil can leave it.
    ASSERT_TRUE(press(r, {"Enter", "Down", "Down", "Down", "Right", "Enter"}));
    EXPECT_EQ(page_side(r), 1);
    EXPECT_EQ(pixels_of(r, 1, 240, 0, 639, 349, 15), 0);
    ASSERT_TRUE(press(r, {"Esc"}));
    EXPECT_EQ(page_side(r), -1);
    EXPECT_FALSE(r.finished());
}

TEST(Viewer, LongPagesAndRecordsKeepToTheHiddenPage)
{
    harness::options o = history_options();
    // 20 lines, more than the hidden page's 17; each a full record of 31
    // letters without its zero byte.
    page p{"hgHsf,u", {}};
    for (int i = 0; i < 20; ++i) p.lines.push_back(std::string(31, 'h'));
    std::string f = body_file({p});
    for (int i = 1; i <= 20; ++i) f[31 * i + 30] = 'h';
    o.files["sadrel"] = f;
    harness::run r("history", {}, o);
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    int b0 = bells(r);
    std::vector<std::string> downs(11, "Down");
    ASSERT_TRUE(press(r, downs, 100));
    EXPECT_EQ(bells(r), b0) << "17 lines: Down works 11 times";
    ASSERT_TRUE(press(r, {"Down"}));
    EXPECT_EQ(bells(r), b0 + 1);
    // Thirty characters at most: the last of them at 620 - 13 x 29 = 243.
    EXPECT_EQ(pixels_of(r, 1, 0, 10, 239, 30, 15), 0);
    EXPECT_FALSE(r.finished());
}

TEST(Viewer, TheNarratorBlinksAndSpeaks)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(to_lessons(r));
    ASSERT_TRUE(press(r, {"Enter", "Enter"}));
    // Figure 0: eyes at (92, 247) 65 x 7, mouth at (101, 285) 49 x 9.
    auto picture = [&](int x, int y, int w, int h) {
        std::vector<int> v;
        for (int j = 0; j <= h; ++j)
            for (int i = 0; i <= w; ++i) v.push_back(r.pixel(0, x + i, y + j));
        return v;
    };
    std::vector<std::vector<int>> eyes, mouths;
    auto add = [](std::vector<std::vector<int>>& seen, const std::vector<int>& p) {
        for (const auto& q : seen)
            if (q == p) return;
        seen.push_back(p);
    };
    // One pass: the figure's step and two waits of 75 ms.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(r.step({"wait 150"}));
        add(eyes, picture(92, 247, 65, 7));
        add(mouths, picture(101, 285, 49, 9));
    }
    EXPECT_EQ(eyes.size(), 2u) << "open and closed";
    EXPECT_EQ(mouths.size(), 3u);
}

// A body file that is there but cannot be one (longer than any lesson file
// can be, or a directory) ends the program as a missing one does, rather
// than showing a blank page.
TEST(Viewer, AMissingOrDamagedBodyFileEndsThroughTheFileError)
{
    namespace fs = std::filesystem;
    auto end_screen = [](const char* name, const harness::options& base, const std::vector<std::string>& keys,
                         const std::function<void(const fs::path&)>& make) {
        harness::options o = base;
        o.files.erase(name);
        o.remove.push_back(name);
        harness::run r("history", {}, o);
        // The body is read only when its page is opened.
        if (make) make(fs::path(r.dir) / name);
        EXPECT_TRUE(to_lessons(r) && press(r, keys)) << name;
        EXPECT_EQ(r.exit_code(), 2) << name;
        return r.text_screen();
    };
    const std::string missing = end_screen("sadrel", history_options(), {"Enter", "Enter"}, {});
    EXPECT_NE(missing.find("An error occurred while opening \"sadrel\""), std::string::npos) << missing;
    std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a sparse file of 2 GB",
         [](const fs::path& p) {
             harness::write_file(p.string(), "");
             fs::resize_file(p, 2ULL << 30);
         }},
        {"one byte longer than a lesson file can be",
         [](const fs::path& p) { harness::write_file(p.string(), std::string(65537, 'h')); }},
    };
    for (const auto& [what, make] : damages)
        EXPECT_EQ(end_screen("sadrel", history_options(), {"Enter", "Enter"}, make), missing) << what;
}

TEST(Viewer, TheMarkersLeaveTheMapAsItWas)
{
    harness::run r("history", {}, history_options());
    ASSERT_TRUE(to_lessons(r));
    std::vector<int> map;
    for (int y = 1; y <= 152; ++y)
        for (int x = 3; x <= 638; ++x) map.push_back(r.pixel(0, x, y));
    // Page 3 blinks Mecca and Medina each pass; F1 in between.
    ASSERT_TRUE(press(r, {"Enter", "Down", "Down", "Down", "Enter"}, 1000));
    // The figure's pieces on the hidden page outlive the help box, which
    // parks the screen above them.
    auto pieces = [&] {
        std::vector<int> v;
        for (int y = 255; y < 350; ++y)
            for (int x = 40; x <= 160; ++x) v.push_back(r.pixel(1, x, y));
        return v;
    };
    const std::vector<int> before = pieces();
    ASSERT_TRUE(press(r, {"F1"}, 1000));
    EXPECT_GT(pixels_of(r, 0, 104, 90, 549, 179, 1), 300) << "the lesson help, in the font";
    ASSERT_TRUE(press(r, {"Esc"}, 1000));
    EXPECT_EQ(pieces(), before);
    std::vector<int> now;
    for (int y = 1; y <= 152; ++y)
        for (int x = 3; x <= 638; ++x) now.push_back(r.pixel(0, x, y));
    EXPECT_EQ(now, map);
}

TEST(Viewer, AnAddedLessonsMarkerBlinksOnAndOffAsAFilledDot)
{
    // In real time, as a pupil sees it: an added lesson gives its one
    // marker as both of the viewer's tables. The dot is lit only inside the
    // viewer's waits, never at a poll, so it is watched from outside while
    // the module runs on a long wait.
    harness::options o = history_options();
    o.real_time = true;
    o.files["lesson.sav"] = catalogue_file({{"]vs", "X"}});
    o.files["X.hdr"] = header_file({"wtpm"}, {{470, 60}});
    o.files["X.bdy"] = numbered_body(1, 3);
    harness::run r("history", {}, o);
    // The lessons screen draws its map at the pace of the machine the
    // module was made for: time for it in real time.
    ASSERT_TRUE(r.sync());
    ASSERT_TRUE(press(r, {"Enter"}, 3000));
    ASSERT_TRUE(lessons_screen_shown(r));
    ASSERT_TRUE(press(r, {"Up", "Enter", "Enter", "Enter"}, 1000));
    ASSERT_TRUE(r.step({"wait 1000"}));
    ASSERT_EQ(page_side(r), 0);
    r.wait(60000);
    // The lengths (ms) of the lit and the dark spells, as the dot changes,
    // until five of each were seen: a loaded machine that runs the module
    // or this watch late makes the watch longer. A look sees a change only
    // after it happened, somewhere since the look before, so a spell is
    // taken as the longest it can have been: from the look before the one
    // that saw it begin to the look that saw it end. A lit spell seen by a
    // few looks was seen whole (red out to its radius of 5, 4 rows up and
    // down) by one of them: a look while the dot was being drawn sees part
    // of it.
    std::vector<long> lit, dark;
    bool was_lit = r.pixel(0, 470, 60) == 4, whole = false, every_spell_whole = true;
    int looks = 0;
    auto start = std::chrono::steady_clock::now(), since = start, previous = start;
    while ((lit.size() < 5 || dark.size() < 5) && std::chrono::steady_clock::now() - start < std::chrono::seconds(50)) {
        auto now = std::chrono::steady_clock::now();
        bool on = r.pixel(0, 470, 60) == 4;
        if (on) {
            bool all = true;
            for (auto [dx, dy] : {std::pair{4, 0}, {-4, 0}, {0, 3}, {0, -3}, {3, 2}, {-3, -2}})
                all = all && r.pixel(0, 470 + dx, 60 + dy) == 4;
            whole = whole || all;
        }
        if (on != was_lit) {
            (was_lit ? lit : dark)
                .push_back(std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count());
            if (was_lit && lit.size() > 1 && looks >= 3) every_spell_whole = every_spell_whole && whole;
            whole = false;
            looks = 0;
            since = previous;
            was_lit = on;
        }
        ++looks;
        previous = now;
        usleep(500);
    }
    ASSERT_GE(lit.size(), 5u);
    ASSERT_GE(dark.size(), 5u);
    // The first spell was seen in part.
    for (std::size_t i = 1; i < lit.size(); ++i) EXPECT_GE(lit[i], 50) << "lit " << i;
    for (std::size_t i = 1; i < dark.size(); ++i) EXPECT_GE(dark[i], 50) << "dark " << i;
    EXPECT_TRUE(every_spell_whole);
}

} // namespace
