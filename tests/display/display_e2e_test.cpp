// The display end to end: a real window on a virtual X server (Xvfb), the
// platform's test program running in it, keys and clicks sent through the X
// server (xdotool), the picture read back from the window and the run's
// journal read from its file. SDL plays into its dummy audio driver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "display/scaling.h"
#include "platform/png.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with C++ headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t xvfb_pid = -1;
std::string x_display;
Display* x = nullptr;

bool have_program(const char* name)
{
    std::string cmd = std::string("command -v ") + name + " > /dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Starts Xvfb on a free display number; it writes the number to a pipe once
// it accepts clients.
// A window partly off the screen cannot be read: such a read is an error
// to ignore, not a reason to end the test program.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

bool start_xvfb()
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::string fd = std::to_string(fds[1]);
    const char* args[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                          "1280x1024x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    if (posix_spawnp(&xvfb_pid, "Xvfb", nullptr, nullptr, const_cast<char**>(args), environ) != 0) return false;
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return false;
    x_display = ":" + std::to_string(std::atoi(buf));
    setenv("DISPLAY", x_display.c_str(), 1);
    x = XOpenDisplay(x_display.c_str());
    XSetErrorHandler(ignore_x_error);
    return x != nullptr;
}

bool wait_for(const std::function<bool()>& done, int ms = 5000)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

void xdotool(const std::string& args)
{
    ASSERT_EQ(std::system(("xdotool " + args + " > /dev/null 2>&1").c_str()), 0) << args;
}

// How long the window manager may take to answer on a loaded machine.
constexpr int wm_patience_ms = 30000;

bool quiet_system(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }

// A window property of 32-bit items, or none.
std::vector<unsigned long> window_property(Window win, const char* name, Atom type)
{
    std::vector<unsigned long> items;
    Atom actual = None;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Atom prop = XInternAtom(x, name, False);
    if (XGetWindowProperty(x, win, prop, 0, 64, False, type, &actual, &format, &n, &after, &data) == Success &&
        data != nullptr) {
        if (actual == type && format == 32) {
            auto* v = reinterpret_cast<unsigned long*>(data);
            items.assign(v, v + n);
        }
        XFree(data);
    }
    return items;
}

// The window manager has framed the window and told it how.
bool managed(Window win)
{
    XWindowAttributes a{};
    return window_property(win, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4 &&
           XGetWindowAttributes(x, win, &a) != 0 && a.map_state == IsViewable;
}

// A window manager that has come up answers a window's map request by
// framing it. Until it does, a request can go unanswered, and a program that
// waits for its window to be mapped waits for ever: map a probe window of
// our own and wait for the answer.
bool window_manager_running(int ms)
{
    Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 16, 16, 0, 0, 0);
    XMapWindow(x, probe);
    XFlush(x);
    bool up = wait_for([&] { return managed(probe); }, ms);
    XDestroyWindow(x, probe);
    XFlush(x);
    return up;
}

// The window named "Tellora" that the window manager has framed, or 0.
Window managed_tellora_window()
{
    Window found = 0;
    FILE* f = popen("xdotool search --name '^Tellora$' 2>/dev/null", "r");
    if (f == nullptr) return 0;
    char buf[64];
    while (found == 0 && std::fgets(buf, sizeof buf, f) != nullptr) {
        Window w = std::strtoul(buf, nullptr, 10);
        if (managed(w)) found = w;
    }
    pclose(f);
    return found;
}

// Every top-level window named "Tellora".
std::vector<Window> tellora_windows()
{
    std::vector<Window> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &n) == 0) return found;
    for (unsigned i = 0; i < n; ++i) {
        char* name = nullptr;
        XWindowAttributes a{};
        if (XFetchName(x, children[i], &name) != 0 && name != nullptr) {
            if (std::string(name) == "Tellora" && XGetWindowAttributes(x, children[i], &a) != 0 &&
                a.map_state == IsViewable)
                found.push_back(children[i]);
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

struct picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int px, int py) const { return rgb[static_cast<std::size_t>(py * w + px)]; }
};

picture grab(Window win)
{
    picture p;
    XWindowAttributes a{};
    XGetWindowAttributes(x, win, &a);
    XImage* img =
        XGetImage(x, win, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (img == nullptr) return p;
    p.w = a.width;
    p.h = a.height;
    p.rgb.resize(static_cast<std::size_t>(p.w * p.h));
    for (int yy = 0; yy < p.h; ++yy)
        for (int xx = 0; xx < p.w; ++xx)
            p.rgb[static_cast<std::size_t>(yy * p.w + xx)] = XGetPixel(img, xx, yy) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

// The nearest of the 64 EGA colours, so that filtering at pixel edges does
// not matter.
int ega_value(std::uint32_t rgb)
{
    int best = 0;
    long best_d = 1L << 40;
    for (int v = 0; v < 64; ++v) {
        pc::rgb c = pc::ega_colour(v);
        long dr = long(c.r) - long((rgb >> 16) & 255);
        long dg = long(c.g) - long((rgb >> 8) & 255);
        long db = long(c.b) - long(rgb & 255);
        long d = dr * dr + dg * dg + db * db;
        if (d < best_d) {
            best_d = d;
            best = v;
        }
    }
    return best;
}

// The window point at the middle of screen pixel (sx, sy) of a source of
// src_h rows.
void window_point(const picture& p, int sx, int sy, int& wx, int& wy, int src_h = 350)
{
    display::viewport v = display::fit_viewport(p.w, p.h, 640, src_h, false);
    wx = v.x + static_cast<int>((sx + 0.5) * v.w / 640);
    wy = v.y + static_cast<int>((sy + 0.5) * v.h / src_h);
}

int screen_colour(const picture& p, int sx, int sy)
{
    int wx = 0;
    int wy = 0;
    window_point(p, sx, sy, wx, wy);
    return ega_value(p.at(wx, wy));
}

// The picture as a PNG beside the test's files (for a person to look at):
// each pixel as its nearest EGA colour.
void save_png(const picture& p, const fs::path& path)
{
    std::vector<std::uint8_t> idx(p.rgb.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<std::uint8_t>(ega_value(p.rgb[i]));
    std::vector<pc::rgb> pal;
    for (int v = 0; v < 64; ++v) pal.push_back(pc::ega_colour(v));
    pc::write_png_indexed(path.string(), idx.data(), p.w, p.h, pal);
}

class DisplayRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (have_program("Xvfb") && have_program("xdotool")) start_xvfb();
    }
    static void TearDownTestSuite()
    {
        if (x != nullptr) XCloseDisplay(x);
        x = nullptr;
        if (xvfb_pid > 0) {
            kill(xvfb_pid, SIGTERM);
            waitpid(xvfb_pid, nullptr, 0);
        }
        xvfb_pid = -1;
    }

    void SetUp() override
    {
        if (x == nullptr) GTEST_SKIP() << "needs Xvfb and xdotool";
        dir = fs::temp_directory_path() / ("tellora-display-e2e-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The pointer away from where any window opens.
        xdotool("mousemove 5 5");
    }
    void TearDown() override
    {
        if (program > 0) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
        wait_for([] { return tellora_windows().empty(); }, 3000);
        // Kept when the test failed, its journal and stderr to be read.
        std::error_code ec;
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir, ec);
    }

    void start(const std::string& display_env = "")
    {
        fs::path journal = dir / "journal.txt";
        std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy",
                                        "TELLORA_SCALE=2",
                                        "TELLORA_JOURNAL=" + journal.string(),
                                        "TELLORA_DATA=" + dir.string(),
                                        "DISPLAY=" + (display_env.empty() ? x_display : display_env),
                                        "HOME=" + dir.string(),
                                        "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string err = (dir / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* args[] = {const_cast<char*>("platform-demo"), nullptr};
        ASSERT_EQ(posix_spawn(&program, TELLORA_DEMO_BINARY, &actions, nullptr, args, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    std::vector<std::string> journal() const
    {
        std::vector<std::string> lines;
        std::ifstream in(dir / "journal.txt");
        std::string l;
        while (std::getline(in, l)) {
            std::size_t sp = l.find(' ');
            lines.push_back(sp == std::string::npos ? l : l.substr(sp + 1));
        }
        return lines;
    }
    bool journal_has(const std::string& line) const
    {
        for (const auto& l : journal())
            if (l == line) return true;
        return false;
    }
    bool wait_journal(const std::string& line, int ms = 5000)
    {
        return wait_for([&] { return journal_has(line); }, ms);
    }

    // Waits for the one window of the run and its first picture.
    Window window()
    {
        Window w = 0;
        wait_for([&] {
            auto ws = tellora_windows();
            if (ws.size() == 1) w = ws[0];
            return w != 0;
        });
        return w;
    }

    // SDL may replace its first window by another while it sets up its
    // renderer: the one window there is now, else the one known before.
    static Window current_window(Window known)
    {
        auto ws = tellora_windows();
        return ws.size() == 1 ? ws[0] : known;
    }

    // Moves the pointer over screen pixel (sx, sy).
    void point_at(Window w, int sx, int sy, int src_h = 350)
    {
        picture p = grab(w);
        int wx = 0;
        int wy = 0;
        window_point(p, sx, sy, wx, wy, src_h);
        xdotool("mousemove --window " + std::to_string(w) + " " + std::to_string(wx) + " " + std::to_string(wy));
    }

    // Exit status of the program once it has ended.
    int wait_exit(int ms = 5000)
    {
        int status = -1;
        bool ended = wait_for([&] { return waitpid(program, &status, WNOHANG) == program; }, ms);
        if (!ended) return -1;
        program = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    pid_t program = -1;
};

TEST_F(DisplayRun, OneWindowShowsTheRunAndTakesKeysAndClicksAcrossAnExec)
{
    start();
    Window w = window();
    ASSERT_NE(w, 0u) << "no window";
    picture p;
    ASSERT_TRUE(wait_for([&] {
        w = current_window(w);
        p = grab(w);
        return p.w > 0 && screen_colour(p, 590, 150) == 2;
    })) << "no test screen";
    save_png(p, dir / "graphics.png");
    EXPECT_EQ(p.w, 933);
    EXPECT_EQ(p.h, 700);
    EXPECT_EQ(screen_colour(p, 5, 5), 0);
    EXPECT_EQ(screen_colour(p, 80, 100), 2); // solid fill bar in colour 2

    // A wider window: the picture keeps 4:3 between black bars.
    xdotool("windowmove " + std::to_string(w) + " 0 0");
    xdotool("windowsize " + std::to_string(w) + " 1100 600");
    ASSERT_TRUE(wait_for([&] {
        p = grab(w);
        return p.w == 1100 && screen_colour(p, 80, 100) == 2 && screen_colour(p, 590, 150) == 2;
    })) << "picture not placed for the new size";
    save_png(p, dir / "wide.png");
    EXPECT_EQ(ega_value(p.at(100, 300)), 0);
    EXPECT_EQ(ega_value(p.at(1000, 300)), 0);
    EXPECT_EQ(screen_colour(p, 61, 100), 2); // the bar starts where it should
    EXPECT_EQ(screen_colour(p, 58, 100), 0);
    xdotool("windowsize " + std::to_string(w) + " 933 700");
    ASSERT_TRUE(wait_for([&] { return grab(w).w == 933; }));

    // The mouse driver's arrow follows the pointer, drawn over the picture:
    // black outline, white inside.
    point_at(w, 300, 300);
    ASSERT_TRUE(wait_for([&] {
        p = grab(w);
        return screen_colour(p, 302, 306) == 63;
    })) << "no mouse cursor";
    save_png(p, dir / "cursor.png");
    EXPECT_EQ(screen_colour(p, 300, 306), 0);

    // Clicks of the three buttons where the pointer is, keys of the suite's
    // vocabulary, a tone and the bell. The program prints what it got at
    // fixed places on the screen; the journal has each line once the next
    // one begins, and all of them by the hand-over.
    point_at(w, 123, 45);
    xdotool("click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    xdotool("click 3");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    xdotool("click 2");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    xdotool("key Up");
    xdotool("key F1");
    xdotool("key Down");
    xdotool("key Return");
    EXPECT_TRUE(wait_journal("sound 440"));
    EXPECT_TRUE(wait_journal("nosound"));
    xdotool("key b");
    EXPECT_TRUE(wait_journal("bell"));

    // The hand-over: the same window shows the second program's text screen.
    xdotool("key x");
    ASSERT_TRUE(wait_journal("exec platform-demo.exe second alpha beta"));
    for (const char* line : {"text button 1 at 123 45", "text button 2 at 123 45", "text button 4 at 123 45",
                             "text extended 72", "text extended 59", "text extended 80"})
        EXPECT_TRUE(journal_has(line)) << line;
    ASSERT_TRUE(wait_journal("text pages kept"));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    auto after = tellora_windows();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], w);
    p = grab(w);
    save_png(p, dir / "text.png");
    // Text on black in the top rows, nothing further down.
    int grey = 0;
    for (int yy = 0; yy < 60; ++yy)
        for (int xx = 0; xx < 300; ++xx)
            if (ega_value(p.at(xx, yy)) == 7) ++grey;
    EXPECT_GT(grey, 100);
    EXPECT_EQ(ega_value(p.at(400, 500)), 0);

    // Latin letters, then the keys s, g, h, b, Shift+h, Shift+k and the
    // comma key (X key codes) with the host's layout switched to Arabic:
    // seen, lam, alef, lam-alef, alef with hamza, Arabic comma and waw come
    // back as the letters of their keys.
    xdotool("type hi");
    ASSERT_EQ(std::system(("setxkbmap -display " + x_display + " -layout ara").c_str()), 0);
    xdotool("key 39 42 43 56 shift+43 shift+45 59");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(std::system(("setxkbmap -display " + x_display + " -layout us").c_str()), 0);
    xdotool("key Escape");
    EXPECT_EQ(wait_exit(), 3);
    auto lines = journal();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "text hisghbHK,");

    // The last program ended with a message: the window holds it until a key.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(tellora_windows().size(), 1u);
    xdotool("key space");
    EXPECT_TRUE(wait_for([] { return tellora_windows().empty(); }));
}

// Full screen needs a window manager to grant it; openbox stands in for the
// user's.
TEST_F(DisplayRun, F11AndAltEnterToggleFullScreen)
{
    if (!have_program("openbox")) GTEST_SKIP() << "needs openbox";
    pid_t wm = -1;
    const char* wm_args[] = {"openbox", nullptr};
    ASSERT_EQ(posix_spawnp(&wm, "openbox", nullptr, nullptr, const_cast<char**>(wm_args), environ), 0);
    // A loaded machine may take seconds to bring the window manager up and
    // to have it take the window: wait for its answers, not for a time.
    ASSERT_TRUE(window_manager_running(wm_patience_ms)) << "openbox did not come up";
    start();
    // SDL may replace its first window while it sets up its renderer: the
    // window is the one the window manager has framed.
    Window w = 0;
    ASSERT_TRUE(wait_for([&] { return (w = managed_tellora_window()) != 0; }, wm_patience_ms))
        << "openbox did not take the window";
    auto current = [&] {
        if (Window now = managed_tellora_window(); now != 0) w = now;
        return w;
    };
    auto size_is = [&](int width, int height) {
        return wait_for(
            [&] {
                XWindowAttributes a{};
                XGetWindowAttributes(x, current(), &a);
                return a.width == width && a.height == height;
            },
            wm_patience_ms);
    };
    EXPECT_TRUE(size_is(933, 700));
    // The window manager may move the focus when the window changes size:
    // each key goes to the window again.
    auto key = [&](const char* k) {
        EXPECT_TRUE(wait_for([&] { return quiet_system("xdotool windowactivate --sync " + std::to_string(current())); },
                             wm_patience_ms))
            << "the window could not be activated";
        xdotool(std::string("key --window ") + std::to_string(w) + " " + k);
    };
    key("F11");
    EXPECT_TRUE(size_is(1280, 1024));
    key("alt+Return");
    EXPECT_TRUE(size_is(933, 700));
    key("alt+Return");
    EXPECT_TRUE(size_is(1280, 1024));
    picture p;
    EXPECT_TRUE(wait_for([&] {
        p = grab(w);
        return p.w == 1280 && screen_colour(p, 80, 100) == 2 && screen_colour(p, 590, 150) == 2;
    })) << "picture not placed on the full screen";
    save_png(p, dir / "fullscreen.png");
    xdotool("key Escape");
    EXPECT_EQ(wait_exit(), 0);
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
}

TEST_F(DisplayRun, ClosingTheWindowEndsTheProgram)
{
    start();
    Window w = window();
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(wait_for([&] {
        w = current_window(w);
        picture p = grab(w);
        return p.w > 0 && screen_colour(p, 590, 150) == 2;
    })) << "no test screen";
    // What a window manager sends when the user closes the window.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, w, False, NoEventMask, &e);
    XFlush(x);
    EXPECT_EQ(wait_exit(), 0);
    EXPECT_TRUE(journal_has("exit 0"));
    EXPECT_TRUE(wait_for([] { return tellora_windows().empty(); }));
}

TEST_F(DisplayRun, WithoutAnXServerTheProgramSaysSoAndEnds)
{
    std::string nowhere = ":"; // appended, not concatenated: GCC 12's -Wrestrict false positive
    nowhere += std::to_string(900 + getpid() % 50);
    start(nowhere);
    EXPECT_EQ(wait_exit(10000), 2);
    std::ifstream in(dir / "stderr.txt");
    std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("window could not be opened"), std::string::npos) << message;
}

} // namespace

namespace {

// The processes a process has started (its children).
std::vector<pid_t> children_of(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> out;
    pid_t c;
    while (in >> c) out.push_back(c);
    return out;
}

TEST_F(DisplayRun, WhenTheDisplayDiesTheRunEndsWithAMessage)
{
    start();
    ASSERT_NE(window(), 0u);
    // The window is up and the program at its first screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    std::vector<pid_t> kids = children_of(program);
    ASSERT_EQ(kids.size(), 1u); // the display process
    ASSERT_EQ(kill(kids[0], SIGKILL), 0);
    auto t0 = std::chrono::steady_clock::now();
    int code = wait_exit(3000);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    EXPECT_EQ(code, 3);
    EXPECT_LT(took.count(), 1000);
    std::ifstream in(dir / "stderr.txt");
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("the display has gone away"), std::string::npos) << err;
    waitpid(kids[0], nullptr, WNOHANG);
}

} // namespace
