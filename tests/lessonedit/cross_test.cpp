// Across programs: a teacher writes a lesson with lessonedit; a pupil opens
// it in the history module (lessons, added lessons, the lesson, its page)
// and sees its title, its text (a year in it as the teacher typed it) and
// its marker blinking on the map.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/graphics.h"
#include "tests/lessonedit/editor_run.h"
#include "toolkit/text.h"

using namespace edittest;

namespace {

const std::string title = "hgtjp hTsbld"; // الفتح الإسلامي
// As stored: a number's digits in drawing order, right to left.
const std::vector<std::string> lines = {
    "f]Hj hg]u,m td l;m",    // بدأت الدعوة في مكة
    "el hkjrgj Ygn hgl]dkm", // ثم انتقلت إلى المدينة
    "skm 226 ggldb]",        // سنة 622 للميلاد
};
// As the teacher types them: the year as it is written.
const std::string typed_year_line = "skm 622 ggldb]"; // سنة 622 للميلاد
const std::string page_title = "hgi[vm Ygn hgl]dkm";  // الهجرة إلى المدينة
// Medina, on the Red Sea coast of the map.
constexpr int steps_right = 162, steps_down = 24;
constexpr int marker_x = 5 + 10 + 3 * steps_right, marker_y = 5 + 10 + 3 * steps_down;

struct glyphs {
    std::vector<std::uint8_t> page; // the lines as the viewer draws them, on black
    int title_pixels = 0;           // white pixels of the page title alone
};

// Draws the texts in this process with the same renderer.
glyphs reference()
{
    harness::local_machine();
    int d = pc::EGA, m = pc::EGAHI;
    pc::initgraph(&d, &m, "");
    toolkit::big_font_loaded = toolkit::small_font_loaded = 0;
    glyphs g;
    toolkit::draw_text(page_title.c_str(), 400, 200, 0, pc::XOR_PUT);
    for (int y = 190; y < 240; ++y)
        for (int x = 0; x < 640; ++x) g.title_pixels += pc::getpixel(x, y) == 15;
    pc::cleardevice();
    for (std::size_t k = 0; k < lines.size(); ++k)
        toolkit::draw_text(lines[k].c_str(), 620, 10 + 20 * static_cast<int>(k), 0, pc::XOR_PUT);
    for (int y = 0; y < 100; ++y)
        for (int x = 230; x < 640; ++x) g.page.push_back(static_cast<std::uint8_t>(pc::getpixel(x, y)));
    return g;
}

TEST(AcrossPrograms, ALessonWrittenWithTheEditorIsShownByTheHistoryModule)
{
    // The teacher: a lesson's first page, and the lesson in the catalogue.
    harness::options o = with_files({{"lesson.sav", "0"}});
    harness::run editor("lessonedit", {}, o);
    std::vector<std::string> marker_keys(steps_right, "key Right");
    marker_keys.insert(marker_keys.end(), steps_down, "key Down");
    ASSERT_TRUE(steps(editor, joined({to_add_page,
                                      typed("islam"),
                                      typed(page_title),
                                      typed(lines[0]),
                                      typed(lines[1]),
                                      typed(typed_year_line, "Esc"),
                                      marker_keys,
                                      {"key Esc"},
                                      to_catalogue,
                                      add_command,
                                      typed(title),
                                      typed("islam"),
                                      save_command,
                                      {"key Esc", "key Esc"}})));
    ASSERT_EQ(editor.exit_code(), 0);
    std::vector<page> pages = {{page_title, marker_x, marker_y, lines}};
    ASSERT_EQ(file(editor, "islam.hdr"), header(pages));
    ASSERT_EQ(file(editor, "islam.bdy"), body(pages));

    // The pupil, in the same data directory's files.
    // In real time: the marker is lit only inside the viewer's waits, never
    // at a poll, so it is watched from outside while the module runs.
    harness::options h;
    h.real_time = true;
    for (const char* name : {"lesson.sav", "islam.hdr", "islam.bdy"}) h.files[name] = file(editor, name);
    harness::run history("history", {}, h);
    ASSERT_TRUE(history.sync());
    // Lessons; the fifth entry, the added lessons; the lesson; its page.
    // Each key with a second to act on it; the lessons screen and the page
    // are drawn at the pace of the machine the module was made for: three
    // seconds for them.
    const char* keys[] = {"Enter", "Down", "Down", "Down", "Down", "Enter", "Enter", "Enter"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        bool slow = i == 0 || i + 1 == std::size(keys);
        ASSERT_TRUE(history.step({std::string("key ") + keys[i], slow ? "wait 3000" : "wait 1000"})) << keys[i];
    }
    ASSERT_FALSE(history.finished());

    glyphs g = reference();
    // The page's lines on the hidden page, where the viewer composes them.
    std::size_t i = 0, differ = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 230; x < 640; ++x) differ += history.pixel(1, x, y) != g.page[i++];
    EXPECT_EQ(differ, 0u);
    // The title bar of page 0 (box on the right): the title's glyphs in
    // white exclusive-or on red.
    int cyan = 0;
    for (int y = 176; y < 199; ++y)
        for (int x = 236; x < 636; ++x) cyan += history.pixel(0, x, y) == 11;
    EXPECT_EQ(cyan, g.title_pixels);
    // The marker blinks red at its point while the page waits: watched
    // until it was lit and dark again (a loaded machine only makes that
    // take longer).
    history.send("wait 60000");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(50);
    bool red = false;
    while (!red && std::chrono::steady_clock::now() < until) red = history.pixel(0, marker_x, marker_y) == 4;
    EXPECT_TRUE(red);
    while (red && std::chrono::steady_clock::now() < until) red = history.pixel(0, marker_x, marker_y) == 4;
    EXPECT_FALSE(red); // and is gone between blinks
}

} // namespace
