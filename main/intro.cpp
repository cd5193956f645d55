#include "main/intro.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/main_menu.h"
#include "main/speech.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "toolkit/drawing.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/outline.h"
#include "toolkit/text.h"
#include "toolkit/tune.h"

namespace tellora {

using namespace toolkit;

const char* const title_lines[11] = {
    "      fvl[m",     // برمجة (programming)
    "  Hpl] lpl] vqh", // أحمد محمد رضا (a name)
    "",
    "      l,sdrd",   // موسيقي (music)
    "    shlp j,tdr", // سامح توفيق (a name)
    "",
    "      hojfhv",    // اختبار (testing)
    "  Hpl] lpl] vqh", // أحمد محمد رضا (a name)
    "",
    "      lshfrm",     // مسابقة (contest)
    "  uhgl hg;lfd,jv", // عالم الكمبيوتر (computer world)
};

// "Press any key for the main menu"
const char* const status_line = "hqy' Hd ltjhp ggrhzlm hgvzdsdm"; // اضغط أي مفتاح للقائمة الرئيسية

const std::int16_t outline_a[80] = {
    -160, -15, 160, 85, 152, 85,  152, 15, 160, 15, -148, -15, 148, 85,  95,  85, 95,  105, 60,  105,
    60,   97,  88,  97, 88,  75,  105, 75, 105, 60, 125,  60,  125, 70,  115, 70, 115, 75,  140, 75,
    140,  15,  148, 15, -70, -60, 70,  85, 43,  85, 43,   105, 7,   105, 7,   75, 15,  75,  15,  98,
    35,   98,  35,  75, 62,  75,  62,  60, 70,  60, -47,  -90, 47,  97,  54,  97, 54,  90,  47,  90,
};

const std::int16_t outline_b[80] = {
    -130, -60, 130, 70, 120, 70, 120, 75,  130, 75, 130, 85,  95, 85,  95, 15,  103, 15, 103, 75,
    110,  75,  110, 60, 130, 60, -90, -15, 90,  85, 70,  85,  70, 100, 43, 100, 43,  85, 7,   85,
    7,    15,  15,  15, 15,  75, 32,  75,  32,  60, 40,  60,  40, 75,  82, 75,  82,  15, 90,  15,
    -52,  -85, 52,  93, 62,  93, 62,  85,  52,  85, -20, -50, 20, 57,  27, 57,  27,  50, 20,  50,
};

namespace {

constexpr int tune_file_limit = 634;
constexpr int tune_buffer_size = 2000;
char tune_buffer[tune_buffer_size];

// Copies the hidden page's window for step i to the screen.
void get_window(const invert_borrow& window, int i)
{
    pc::getimage(window_left, 2 * i, window_right, 2 * i + window_height, window.data(), window.size());
}

void put_window(const invert_borrow& window)
{
    pc::putimage(window_x, window_y, window.data(), pc::COPY_PUT, window.size());
}

void draw_title_page()
{
    pc::setactivepage(1);
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::bar(0, 0, 639, 349);
    for (int i = 0; i < 11; ++i) draw_text(title_lines[i], 400, 10 + 25 * i, toolkit::big_font, pc::XOR_PUT);
}

} // namespace

void play_intro_data(const std::uint8_t* data, std::size_t size)
{
    std::size_t n = std::min<std::size_t>(size, tune_file_limit);
    std::memcpy(tune_buffer, data, n);
    tune_buffer[n] = 0; // the tune ends at its first zero byte or where the data ends
    play_tune(tune_buffer, 2);
}

namespace {

// The intro tune; without its file, or with one longer than a tune can be,
// the intro goes on in silence.
void play_intro_tune()
{
    std::uint8_t bytes[tune_file_limit];
    std::size_t n = 0;
    std::string why;
    pc::read_status r = pc::read_file_bounded("intro.dat", bytes, tune_file_limit, n, &why);
    if (r == pc::read_status::ok) play_intro_data(bytes, n);
    if (r == pc::read_status::too_long || r == pc::read_status::failed)
        std::fprintf(stderr, "tellora: %s; the intro goes on without its tune\n", why.c_str());
}

// The title lines rise through the window, two pixels a step, until the
// last step or a key or button.
void scroll_titles()
{
    invert_borrow window;
    for (int i = 1; i <= scroll_steps; ++i) {
        pc::setactivepage(1);
        mouse_hide();
        get_window(window, i);
        mouse_show();
        pc::delay(scroll_half_step_ms);
        pc::setactivepage(0);
        mouse_hide();
        put_window(window);
        mouse_show();
        pc::delay(scroll_half_step_ms);
        if (pc::kbhit() || mouse_poll()) break;
    }
}

} // namespace

void intro()
{
    open_graphics();
    mouse_init();
    mouse_hide();
    outline_scale_x = outline_scale_y = 0.7f;
    outline_origin_x = 210;
    outline_origin_y = 100;
    draw_title_page();

    pc::setactivepage(0);
    draw_main_background();
    draw_text(status_line, 500, 328, toolkit::big_font, pc::XOR_PUT);
    pc::setcolor(pc::BLACK);
    draw_outline(outline_a, 79);
    outline_origin_x = 340;
    draw_outline(outline_b, 79);
    draw_flag_panels();

    pc::setactivepage(1);
    {
        invert_borrow window;
        get_window(window, 1);
        pc::setactivepage(0);
        put_window(window);
    }

    mouse_show();
    play_intro_tune();
    if (!pc::kbhit()) {
        play_greeting();
        scroll_titles();
    }
    mouse_show();
    int ext;
    wait_key(&ext);
    mouse_hide();
    draw_text(status_line, 500, 328, toolkit::big_font, pc::XOR_PUT);
    mouse_show();
}

} // namespace tellora
