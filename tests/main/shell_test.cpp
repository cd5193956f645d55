// The DOS shell of the exit menu: the message, a real shell on the text
// screen that the keyboard drives, EXIT in any case back to the suite.
#include <gtest/gtest.h>

#include "tests/main/main_run.h"

using namespace maintest;

namespace {

constexpr const char* message = "Type EXIT to return to \"Tellora\" .";

// Opens the shell from the main menu: Up (row 3), Enter, Enter on row 0.
void open_shell(harness::run& r)
{
    ASSERT_TRUE(r.step({"key Up", "key Enter", "wait 1000", "key Enter", "wait 1000"}));
}

// Gives the shell time (in short waits) until the text screen shows `what`.
bool screen_shows(harness::run& r, const std::string& what)
{
    for (int i = 0; i < 100; ++i) {
        if (r.text_screen().find(what) != std::string::npos) return true;
        if (!r.step({"wait 100"})) return false;
    }
    return r.text_screen().find(what) != std::string::npos;
}

bool journal_has(harness::run& r, const std::string& event)
{
    for (int i = 0; i < 100 && !r.finished(); ++i) {
        if (has(r.events(), event)) return true;
        if (!r.step({"wait 100"})) return false;
    }
    return has(r.events(), event);
}

harness::options plain_shell()
{
    harness::options o;
    o.env = {{"SHELL", "/bin/sh"}, {"PS1", "$ "}};
    return o;
}

TEST(DosShell, RunsCommandsAndEXITReturnsToTheSuite)
{
    for (const char* word : {"EXIT", "exit", "ExIt"}) {
        harness::run r("tellora", {"nointro"}, plain_shell());
        ASSERT_TRUE(r.sync());
        open_shell(r);
        EXPECT_EQ(r.video_mode(), 3);
        ASSERT_TRUE(screen_shows(r, "\n$")) << r.text_screen();
        // The message on the first line; the shell's prompt on a line of its own.
        std::string screen = r.text_screen();
        EXPECT_EQ(screen.substr(0, screen.find('\n')), message);
        ASSERT_TRUE(r.step({"text echo hello", "key Enter"}));
        ASSERT_TRUE(screen_shows(r, "\nhello\n")) << r.text_screen();
        ASSERT_TRUE(r.step({std::string("text ") + word, "key Enter"}));
        ASSERT_TRUE(journal_has(r, "exec tellora.exe f nointro")) << word;
        // Back in the main menu of the restarted program.
        ASSERT_TRUE(r.step({"wait 100"}));
        EXPECT_EQ(r.video_mode(), 16);
        EXPECT_TRUE(main_menu_shown(r));
        std::vector<std::string> e = r.events();
        auto at = std::find(e.begin(), e.end(), "system command.com");
        ASSERT_NE(at, e.end());
        ASSERT_GE(at - e.begin(), 10);
        std::vector<std::string> before(at - 10, at + 1);
        EXPECT_EQ(before, joined({tune_ok_events, {std::string("text ") + message, "system command.com"}}));
        EXPECT_EQ(*(at + 1), "exec tellora.exe f nointro");
    }
}

TEST(DosShell, ColoursCursorAndScrolling)
{
    harness::run r("tellora", {"nointro"}, plain_shell());
    ASSERT_TRUE(r.sync());
    open_shell(r);
    ASSERT_TRUE(screen_shows(r, "\n$"));
    // Bright green, then yellow (brown on the PC) on blue.
    ASSERT_TRUE(r.step({"text printf '\\033[1;32mGREEN\\033[0m \\033[44;33mBLUE\\033[0m\\n'", "key Enter"}));
    ASSERT_TRUE(screen_shows(r, "\nGREEN BLUE\n"));
    const pc::machine& m = r.machine();
    int row = 0;
    for (int i = 0; i < pc::text_rows; ++i)
        if (m.text[i][0].ch == 'G' && m.text[i][1].ch == 'R') row = i;
    ASSERT_GT(row, 0);
    EXPECT_EQ(m.text[row][0].attr, 0x0Au);
    EXPECT_EQ(m.text[row][6].attr, 0x16u);
    EXPECT_EQ(m.text[row][11].attr, 0x07u);
    if (const char* d = std::getenv("TELLORA_TEST_SHOTS")) {
        ASSERT_TRUE(r.step({std::string("shot ") + d + "/dos-shell.png"}));
    }
    // Forty lines scroll the screen: the last rows hold 39, 40 and the prompt
    // with the cursor after it.
    ASSERT_TRUE(r.step({"text seq 1 40", "key Enter"}));
    ASSERT_TRUE(screen_shows(r, "\n39\n40\n$"));
    EXPECT_EQ(r.text_screen().find(message), std::string::npos);
    EXPECT_EQ(m.cursor_y.load(), 24);
    EXPECT_EQ(m.cursor_x.load(), 2);
    EXPECT_EQ(m.cursor_visible.load(), 1u);
    ASSERT_TRUE(r.step({"text exit", "key Enter"}));
    ASSERT_TRUE(journal_has(r, "exec tellora.exe f nointro"));
}

TEST(DosShell, WhenTheRestartFailsTheProgramEnds)
{
    program_dir bin(links{{"tellora", "tellora"}});
    harness::options o = bin.with_programs();
    o.env = plain_shell().env;
    harness::run r("tellora", {"nointro"}, o);
    ASSERT_TRUE(r.sync());
    open_shell(r);
    ASSERT_TRUE(screen_shows(r, "\n$"));
    bin.remove("tellora");
    ASSERT_TRUE(r.step({"text EXIT", "key Enter"}));
    for (int i = 0; i < 100 && !r.finished(); ++i) ASSERT_TRUE(r.step({"wait 100"}));
    EXPECT_EQ(r.exit_code(), 0);
    std::vector<std::string> e = r.events();
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[e.size() - 2], "exec-failed tellora.exe");
    EXPECT_EQ(e.back(), "exit 0");
}

} // namespace
