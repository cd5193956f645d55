#include "display/present.h"

#include <algorithm>
#include <cmath>

#include "display/shared/frame.h"
#include "display/window_icon.h"

namespace display {

namespace {

// The window starts at the largest whole scale that fits this share of
// the desktop.
constexpr double desktop_share = 0.9;
constexpr int max_auto_scale = 4;

SDL_Texture* make_texture(SDL_Renderer* r, int access, int w, int h, SDL_ScaleMode mode)
{
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (t != nullptr) SDL_SetTextureScaleMode(t, mode);
    return t;
}

double initial_scale(const settings& cfg)
{
    if (cfg.scale > 0) return cfg.scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
    int best = 1;
    for (int k = 2; k <= max_auto_scale; ++k) {
        int w = 0;
        int h = 0;
        window_for_scale(k, pc::page_height, w, h);
        if (w <= usable.w * desktop_share && h <= usable.h * desktop_share) best = k;
    }
    return best;
}

} // namespace

bool screen_open(screen& s, const settings& cfg)
{
    s = screen{};
    s.smooth = cfg.smooth;
    int w = 0;
    int h = 0;
    window_for_scale(initial_scale(cfg), pc::page_height, w, h);
    // A window larger than the desktop is made to fit it, in its shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 && (w > usable.w || h > usable.h)) {
        double k = std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h);
        w = std::max(1, static_cast<int>(w * k));
        h = std::max(1, static_cast<int>(h * k));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow("Tellora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (s.window == nullptr) return false;
    set_window_icon(s.window);
    SDL_SetWindowMinimumSize(s.window, 160, 120);
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (s.renderer == nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (s.renderer == nullptr) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    s.targets = SDL_RenderTargetSupported(s.renderer) == SDL_TRUE;
    SDL_ScaleMode source_mode = s.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    s.page_texture =
        make_texture(s.renderer, SDL_TEXTUREACCESS_STREAMING, pc::page_width, pc::page_height, source_mode);
    s.text_texture =
        make_texture(s.renderer, SDL_TEXTUREACCESS_STREAMING, text_frame_width, text_frame_height, source_mode);
    if (s.page_texture == nullptr || s.text_texture == nullptr) {
        screen_close(s);
        return false;
    }
    s.indices.resize(std::max(pc::page_width * pc::page_height, text_frame_width * text_frame_height));
    s.pixels.resize(s.indices.size());
    screen_layout(s, pc::page_width, pc::page_height);
    return true;
}

void screen_close(screen& s)
{
    if (s.enlarged != nullptr) SDL_DestroyTexture(s.enlarged);
    if (s.page_texture != nullptr) SDL_DestroyTexture(s.page_texture);
    if (s.text_texture != nullptr) SDL_DestroyTexture(s.text_texture);
    if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s.enlarged = s.page_texture = s.text_texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
}

void screen_layout(screen& s, int src_w, int src_h)
{
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(s.renderer, &out_w, &out_h);
    int win_w = 0;
    int win_h = 0;
    SDL_GetWindowSize(s.window, &win_w, &win_h);
    s.out_per_window_x = win_w > 0 ? static_cast<double>(out_w) / win_w : 1.0;
    s.out_per_window_y = win_h > 0 ? static_cast<double>(out_h) / win_h : 1.0;
    s.src_w = src_w;
    s.src_h = src_h;
    s.view = fit_viewport(out_w, out_h, src_w, src_h, s.smooth);
    int ew = src_w * s.view.pre_x;
    int eh = src_h * s.view.pre_y;
    if (s.smooth || !s.targets) return;
    if (s.enlarged != nullptr && ew == s.enlarged_w && eh == s.enlarged_h) return;
    if (s.enlarged != nullptr) SDL_DestroyTexture(s.enlarged);
    s.enlarged = make_texture(s.renderer, SDL_TEXTUREACCESS_TARGET, ew, eh, SDL_ScaleModeLinear);
    s.enlarged_w = ew;
    s.enlarged_h = eh;
}

void screen_draw(screen& s, const pc::machine& m, bool mouse_cursor, bool text_cursor_on, bool blink_on)
{
    const bool text = shows_text(m);
    const int src_h = text ? text_frame_height : pc::page_height;
    if (src_h != s.src_h) screen_layout(s, pc::page_width, src_h);
    SDL_Texture* source = text ? s.text_texture : s.page_texture;
    if (text) {
        compose_text(m, text_cursor_on, blink_on, s.indices.data(), s.pixels.data());
    } else {
        compose_page(m, mouse_cursor, s.indices.data());
        apply_palette(m, s.indices.data(), pc::page_width * pc::page_height, s.pixels.data());
    }
    SDL_UpdateTexture(source, nullptr, s.pixels.data(), pc::page_width * 4);

    SDL_Rect dest{s.view.x, s.view.y, s.view.w, s.view.h};
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    if (!s.smooth && s.targets && s.enlarged != nullptr) {
        // Whole-number enlargement first, so the filtered step keeps pixels
        // even.
        SDL_SetRenderTarget(s.renderer, s.enlarged);
        SDL_RenderCopy(s.renderer, source, nullptr, nullptr);
        SDL_SetRenderTarget(s.renderer, nullptr);
        SDL_RenderClear(s.renderer);
        SDL_RenderCopy(s.renderer, s.enlarged, nullptr, &dest);
    } else {
        SDL_RenderClear(s.renderer);
        SDL_RenderCopy(s.renderer, source, nullptr, &dest);
    }
    SDL_RenderPresent(s.renderer);
}

void screen_toggle_fullscreen(screen& s)
{
    bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void screen_window_to_output(const screen& s, int wx, int wy, double& ox, double& oy)
{
    ox = wx * s.out_per_window_x;
    oy = wy * s.out_per_window_y;
}

int screen_refresh_hz(const screen& s)
{
    SDL_DisplayMode mode{};
    int index = SDL_GetWindowDisplayIndex(s.window);
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

} // namespace display
