// The window and what it shows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "display/scaling.h"
#include "display/settings.h"
#include "platform/machine.h"

namespace display {

struct screen {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* page_texture; // 640 x 350
    SDL_Texture* text_texture; // the text screen's frame
    SDL_Texture* enlarged;     // the source after whole-number enlargement
    int enlarged_w, enlarged_h;
    bool smooth;
    bool targets;     // the renderer can draw into textures
    int src_w, src_h; // the source now shown
    viewport view;    // in output pixels
    double out_per_window_x, out_per_window_y;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> pixels;
};

// Opens the window "Tellora" with its renderer; false when no window can be
// opened.
bool screen_open(screen& s, const settings& cfg);
void screen_close(screen& s);

// Places the picture again after the window changed size, and for a source
// of src_w x src_h pixels.
void screen_layout(screen& s, int src_w, int src_h);

// Draws the machine's picture and presents it.
void screen_draw(screen& s, const pc::machine& m, bool mouse_cursor, bool text_cursor_on, bool blink_on);

void screen_toggle_fullscreen(screen& s);

// Window coordinates to output pixels.
void screen_window_to_output(const screen& s, int wx, int wy, double& ox, double& oy);

// The display's refresh rate (60 when unknown).
int screen_refresh_hz(const screen& s);

} // namespace display
