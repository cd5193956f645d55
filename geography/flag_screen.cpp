#include "geography/flag_screen.h"

#include <cstddef>
#include <cstdint>

#include "geography/countries.h"
#include "geography/menu.h"
#include "geography/sheet_parts.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "toolkit/flags.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/stash.h"
#include "toolkit/text.h"

namespace geography {

using namespace toolkit;

namespace {

constexpr const char* flag_label = "ugl :"; // علم :

// The raise: 26 steps of five rows, about a second in all.
constexpr unsigned flag_raise_step_ms = 40;
// One waving pass: six strips, each followed by this pause.
constexpr unsigned flag_wave_pause_ms = 10;

// Six strips of 31 x 101 pixels, one after another in the glyph buffer.
constexpr int strip_count = 6;
constexpr std::size_t strip_bytes = 1622;
static_assert(strip_count * strip_bytes <= sizeof glyph_buffer);

std::uint8_t* strip(int k)
{
    return reinterpret_cast<std::uint8_t*>(glyph_buffer) + static_cast<std::size_t>(k) * strip_bytes;
}

} // namespace

void capture_flag_strips()
{
    for (int k = 0; k < strip_count; ++k) pc::getimage(20 + 30 * k, 195, 50 + 30 * k, 295, strip(k), strip_bytes);
}

void wave_flag(int phase)
{
    for (int k = 0; k < strip_count; ++k) {
        int y = ((k % 2 == 1) == (phase == 0)) ? 66 : 67;
        mouse_hide();
        pc::putimage(225 + 30 * k, y, strip(k), pc::COPY_PUT, strip_bytes);
        mouse_show();
        pc::delay(flag_wave_pause_ms);
    }
}

void show_flag(int c)
{
    if (!valid_country(c)) return;
    mouse_hide();
    pc::cleardevice();
    // Colour 5, which nothing else on this screen uses, shows Qatar's maroon
    // while the screen lasts.
    pc::palettetype before;
    pc::getpalette(&before);
    pc::setpalette(maroon_colour, maroon_ega_value);
    draw_screen_frame();
    pc::setfillstyle(pc::SOLID_FILL, pc::YELLOW);
    pc::floodfill(10, 10, pc::WHITE);
    draw_f1_hint();

    draw_title_band();
    draw_text(flag_label, 410, 6, toolkit::big_font, pc::XOR_PUT);
    draw_text(country_names[c], 330, 6, toolkit::big_font, pc::XOR_PUT);

    // The pole, and the flag at its foot raised five rows at a time, at a
    // pace the pupil sees.
    pc::setfillstyle(pc::SOLID_FILL, pc::BLACK);
    pc::bar(222, 64, 224, 290);
    draw_flag(c, 225, 200);
    {
        glyph_borrow raising;
        for (int i = 0; i <= 25; ++i) {
            pc::getimage(225, 200 - 5 * i, 405, 295 - 5 * i, glyph_buffer, sizeof glyph_buffer);
            pc::putimage(225, 195 - 5 * i, glyph_buffer, pc::COPY_PUT, sizeof glyph_buffer);
            pc::delay(flag_raise_step_ms);
        }
    }
    draw_flag(c, 20, 200);
    draw_flag(c, 430, 200);
    // From here until the screen is left the glyph buffer holds the strips.
    glyph_borrow waving;
    capture_flag_strips();
    mouse_show();

    // Waving between polls; Enter, a click or Esc leaves.
    int phase = 0;
    run_menu({.help =
                  [] {
                      // The help box borrows the glyph buffer: take the strips again.
                      unstash_font();
                      help_box(1);
                      mouse_hide();
                      capture_flag_strips();
                      mouse_show();
                  },
              .idle =
                  [&phase] {
                      phase = 1 - phase;
                      wave_flag(phase);
                  },
              .click_confirms = true,
              .extended_keys_dropped = true});
    pc::setpalette(maroon_colour, before.colors[maroon_colour]);
}

} // namespace geography
